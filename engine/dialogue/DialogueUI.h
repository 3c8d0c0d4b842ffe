#pragma once
// DialogueUI: what the dialogue system shows through, and the values it shows.
//
// The DialogueSystem (DialogueSystem.h) drives exactly one dialogue UI, the one set as current. A UI is a
// component, so the system holds it by handle and a UI destroyed while in use is simply no longer shown
// to. StandardDialogueUI (StandardDialogueUI.h) is the stock implementation on engine/ui components; a
// test or a front-end may implement its own.
//
// Calls a UI gets during one conversation:
//   Open                   as the conversation starts (or as the UI becomes current during one)
//   ShowSubtitle           for each line; the next ShowSubtitle replaces it
//   ShowResponses          for a menu; the line before it stays shown as its prompt
//   HideResponses          once a response is chosen, before that response's line shows
//   HideSubtitle           when a line is continued past and no menu follows, and at the end
//   Close                  at the end (after HideResponses and HideSubtitle)
// Texts are in the dialogue language current when the line or menu shows (DialogueManager).
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/dialogue/DialogueDatabase.h"

#include <span>
#include <string_view>
#include <vector>

namespace engine {

// One line as the UI shows it. Pointers and texts stay valid while the conversation's database is loaded.
struct Subtitle {
    const Conversation* conversation = nullptr;
    const DialogueEntry* entry = nullptr;
    const Actor* speaker = nullptr;   // the entry's actor
    const Actor* listener = nullptr;  // the entry's conversant
    // The objects the conversation was started with, for the entry's actor and conversant; empty when
    // the entry's speaker is neither of the conversation's two actors, or none was given.
    Handle<Object> speakerObject;
    Handle<Object> listenerObject;
    std::string_view text;  // the line in the current language
    // The speaker as players read it: the actor's display name in the current language ("Léo" in
    // French), else its name; empty without a speaker.
    std::string_view speakerDisplayName;

    // The name the game knows the speaker by (a key: favourability counts by it); never shown.
    std::string_view speakerName() const { return speaker == nullptr ? std::string_view() : std::string_view(speaker->name); }
    const std::vector<Field>& fields() const { return entry->fields; }
};

// One choice of a response menu: the player entry it leads to, and its button text.
struct Response {
    const DialogueEntry* entry = nullptr;  // the destination entry (its id, fields and line)
    std::string_view text;                 // its menu text in the current language
    // The menu that offered it. A choice held from an earlier menu (a payment or a video that ends after
    // the menu moved on) is refused, even where a later menu offers the same entry again.
    unsigned menuId = 0;

    const std::vector<Field>& fields() const { return entry->fields; }
};

// Takes the player's choice from a response menu (the DialogueSystem).
class ResponseTarget {
public:
    virtual ~ResponseTarget() = default;
    // False when `response` is not a choice of the menu now shown (a stale button, a choice held from an
    // earlier menu): nothing happens. True when the choice was taken.
    virtual bool ChooseResponse(const Response& response) = 0;
};

class DialogueUI : public Behaviour {
public:
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void ShowSubtitle(const Subtitle& subtitle) = 0;
    virtual void HideSubtitle() = 0;
    // `prompt` is the line the menu answers (nullptr when the menu opens the conversation). The responses
    // live until the next menu or the conversation's end; the UI reports the choice to `target`.
    virtual void ShowResponses(const Subtitle* prompt, std::span<const Response> responses, ResponseTarget& target) = 0;
    virtual void HideResponses() = 0;
};

}  // namespace engine
