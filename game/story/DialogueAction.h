#pragma once
// The dialogue hub: static delegate fields through which the dialogue UI reaches the game without
// knowing currencies, ads or analytics. Every raiser checks that a field is set first; an empty field
// means the event is not delivered (or the question gets no answer).
//
// The hub grows with the choice menu and its controller: the button, payment, favourability and
// subtitle fields join it there. For now it holds the query the remote-configuration reader fills.
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvo {

namespace DialogueDelegate {

// A yes/no question with any number of listeners. "Added" listeners keep the ones already there,
// "assigned" ones replace them; when several listeners answer, the last one's answer counts.
class GetPayChoiceValue {
public:
    using Listener = std::function<bool()>;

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

    // Asks every listener in order and returns the last answer; nothing when no listener is set.
    std::optional<bool> Invoke() const {
        std::optional<bool> answer;
        for (const Listener& listener : listeners_) answer = listener();
        return answer;
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace DialogueDelegate

class DialogueAction {
public:
    // True when the remote "PayChoice" switch turns gem-cost choices off, so the choice menu offers
    // them as plain ones. Filled at start-up by the remote-configuration reader.
    static inline DialogueDelegate::GetPayChoiceValue payChoiceValue;
};

}  // namespace orvo
