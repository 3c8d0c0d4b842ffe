#pragma once
// The dialogue hub: static delegate fields through which the dialogue UI reaches the game without
// knowing currencies, ads, analytics or favourability. Every raiser checks that a field is set first;
// an empty field means the event is not delivered (or the question gets no answer).
//
// "Assigned" listeners replace whatever a field held, "added" ones keep it. The story scene's
// DialogueActionController assigns the button, payment and subtitle fields when it is created; the
// choice guide adds to the show and click fields afterwards, so the controller must come first.
#include "engine/dialogue/DialogueDatabase.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvo {

// The kinds of choice button; the numbers and names appear in analytics texts.
enum class DialogueButtonType : int { OrdinaryButton = 0, GemButton = 1, RVButton = 2 };

// "OrdinaryButton", "GemButton", "RVButton".
std::string_view DialogueButtonTypeName(DialogueButtonType type);

namespace DialogueDelegate {

// The listener list of a hub field, kept in the order listeners were added.
template <class Signature>
class ListenerList {
public:
    using Listener = std::function<Signature>;

    void Add(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void Assign(Listener listener) {
        listeners_.clear();
        Add(std::move(listener));
    }
    void Clear() { listeners_.clear(); }

    bool IsSet() const { return !listeners_.empty(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

protected:
    std::vector<Listener> listeners_;
};

// An event with any number of listeners, delivered in the order they were added.
template <class... Args>
class Event : public ListenerList<void(Args...)> {
public:
    // Delivers to every listener; does nothing when none is set. A listener added during delivery
    // hears this event too. A listener must not assign or clear the field that is delivering to it.
    void Invoke(Args... args) const {
        for (std::size_t i = 0; i < this->listeners_.size(); ++i) this->listeners_[i](args...);
    }
};

// Runs the stock selection of a held choice (takes the response, with its favourability point). True
// when the dialogue took the choice; false when it refused it (the menu moved on, the conversation
// ended, or the dialogue is paused): then nothing was taken, and nothing may be charged or paid for it.
using ChoiceCallback = std::function<bool()>;

using ClickGemButton = Event<int /*gemCount*/, int /*id*/, ChoiceCallback>;
using ClickRvButton = Event<int /*id*/, ChoiceCallback>;
using ClickButton = Event<DialogueButtonType, int /*id*/>;
using ShowButton = Event<DialogueButtonType, int /*id*/>;
using PlusFavorability = Event<const engine::Actor& /*favorabilityActor*/>;
using SubtitleShow = Event<const std::string& /*conversation*/, int /*id*/>;

// A yes/no question with any number of listeners. "Added" listeners keep the ones already there,
// "assigned" ones replace them; when several listeners answer, the last one's answer counts.
class GetPayChoiceValue : public ListenerList<bool()> {
public:
    // Asks every listener in order and returns the last answer; nothing when no listener is set.
    std::optional<bool> Invoke() const {
        std::optional<bool> answer;
        for (const Listener& listener : listeners_) answer = listener();
        return answer;
    }
};

}  // namespace DialogueDelegate

// `id` is always the id of the dialogue entry a choice leads to (for subtitleShow: the entry a
// conversation starts at).
class DialogueAction {
public:
    // ---- choice payment ---------------------------------------------------------------------------
    // A tap on a gem-cost choice; the choice is taken only if the listener runs the callback and it
    // answers true.
    static inline DialogueDelegate::ClickGemButton clickGemButton;
    // A tap on a video choice; the choice is taken only if the listener runs the callback and it
    // answers true.
    static inline DialogueDelegate::ClickRvButton clickRvButton;

    // ---- button reports ---------------------------------------------------------------------------
    // Any choice tapped (before a paid kind's payment request).
    static inline DialogueDelegate::ClickButton clickButton;
    // A choice button built and shown in a menu.
    static inline DialogueDelegate::ShowButton showButton;

    // ---- favourability ----------------------------------------------------------------------------
    // The actor gains one favourability point.
    static inline DialogueDelegate::PlusFavorability plusFavorability;

    // ---- remote switches --------------------------------------------------------------------------
    // True when the remote "PayChoice" switch turns gem-cost choices off, so the choice menu offers
    // them as plain ones. Filled at start-up by the remote-configuration reader.
    static inline DialogueDelegate::GetPayChoiceValue payChoiceValue;
    // True while video choices are hidden.
    static inline DialogueDelegate::GetPayChoiceValue isRvChoice;

    // ---- conversations ----------------------------------------------------------------------------
    // A timeline clip started a conversation at a given entry.
    static inline DialogueDelegate::SubtitleShow subtitleShow;

    // Empties every field (a fresh process, in tests).
    static void Reset();
};

}  // namespace orvo
