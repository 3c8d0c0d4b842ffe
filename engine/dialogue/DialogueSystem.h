#pragma once
// DialogueSystem: plays conversations of the loaded dialogue databases through the current dialogue UI.
//
// One conversation plays at a time; starting another ends the one playing (with its ended event). A
// conversation is a walk over entries:
//   - The start entry (id 0) and group entries pass through: never shown, their links followed at once.
//   - Every other entry reached is a line: it shows as a subtitle through the UI and its sequence starts
//     (Sequencer.h).
//   - Leaving a line, its destinations are its links in order (groups expanded). When any of them is a
//     player response, they make a response menu (non-player destinations among them are ignored, with a
//     warning); otherwise the first destination is the next line; with none, the conversation ends.
//   - ChooseResponse takes a response of the menu shown: that response's entry shows as the next line.
// Continue rule: a line stays until it is continued, by
//   - Continue() from the game (a tap on the line), or
//   - a Continue() command of its sequence, or
//   - with autoContinue on, the end of its sequence once it has shown for minSubtitleSeconds.
// Continuing ends the line's sequence at once (commands not yet started never run). A menu waits for
// ChooseResponse only. While paused, nothing moves: the sequence clock and auto-continue stop, and
// Continue and ChooseResponse are refused until Unpause.
// Sequences run on game time in the frame loop's "timelines" stage, after the directors.
//
// Main thread only. The game uses DialogueSystem::Shared(); tests make their own. A conversation that
// waits (a line or a menu) allocates nothing per frame.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/DialogueUI.h"
#include "engine/dialogue/Sequencer.h"
#include "engine/ui/UIEvent.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An actor or conversant of a conversation: an object, or an object name (the active object of that
// name when the conversation starts), or nobody.
struct DialogueParticipant {
    DialogueParticipant() = default;
    DialogueParticipant(Object& object) : object(&object) {}
    DialogueParticipant(Object* object) : object(object) {}
    DialogueParticipant(std::string_view name) : name(name) {}
    DialogueParticipant(const char* name) : name(name) {}
    DialogueParticipant(const std::string& name) : name(name) {}

    Handle<Object> object;
    std::string_view name;
};

class DialogueSystem final : public ResponseTarget {
public:
    explicit DialogueSystem(DialogueManager& manager = DialogueManager::Shared());
    // Ends a conversation still playing.
    ~DialogueSystem() override;
    DialogueSystem(const DialogueSystem&) = delete;
    DialogueSystem& operator=(const DialogueSystem&) = delete;

    // The process-wide dialogue system, on DialogueManager::Shared().
    static DialogueSystem& Shared();

    // ---- settings ------------------------------------------------------------------------------
    // Lines continue by themselves once their sequence has ended (see the continue rule).
    bool autoContinue = false;
    // With autoContinue: the least game time a line shows.
    float minSubtitleSeconds = 0;

    // ---- the dialogue UI ----------------------------------------------------------------------------
    // Makes `ui` current (nullptr: none). During a conversation the previous UI is closed and the new one
    // opened and shown the current line or menu.
    void SetDialogueUI(DialogueUI* ui);
    DialogueUI* dialogueUI() const { return ui_.Get(); }

    // ---- conversations --------------------------------------------------------------------------
    // Starts the conversation of that title (from its start entry, or at `entryId`). False, with an
    // error logged, when no loaded database has the title or the conversation has no such entry.
    bool StartConversation(std::string_view title, DialogueParticipant actor = {}, DialogueParticipant conversant = {},
                           int entryId = Conversation::kStartEntryId);
    // Continues past the line shown. False when no line shows or while paused.
    bool Continue();
    // Takes a response of the menu shown (matched by its entry and its menu). False for a response of no
    // menu shown (also one of an earlier menu with the same entry), or while paused.
    bool ChooseResponse(const Response& response) override;
    void Pause();
    void Unpause();
    // Ends the conversation playing (the UI closes, the ended event is raised).
    void StopConversation();
    // Ends every conversation (there is at most one).
    void StopAllConversations() { StopConversation(); }

    // ---- state --------------------------------------------------------------------------------
    bool IsConversationActive() const { return state_ != State::Idle; }
    bool IsPaused() const { return paused_; }
    bool IsShowingSubtitle() const { return state_ == State::Subtitle; }
    bool IsShowingResponses() const { return state_ == State::Menu; }
    // The line shown, or the line a menu answers; nullptr otherwise.
    const DialogueEntry* CurrentEntry() const;
    const Conversation* CurrentConversation() const { return state_ == State::Idle ? nullptr : conversation_; }
    // The line shown, or the menu's prompt; nullptr otherwise.
    const Subtitle* CurrentSubtitle() const;
    // The menu shown; empty otherwise.
    std::span<const Response> CurrentResponses() const;

    // ---- sequences ----------------------------------------------------------------------------------
    Sequencer& sequencer() { return sequencer_; }

    // ---- events -------------------------------------------------------------------------------------
    UIEvent<std::string_view> conversationStarted;  // the title, after the UI opened and before the first line
    UIEvent<std::string_view> conversationEnded;    // the title, after the UI closed (also after a stop)
    UIEvent<const Subtitle&> subtitleShown;         // after the UI showed the line, before its sequence starts
    UIEvent<std::span<const Response>> responseMenuShown;  // after the UI showed the menu
    UIEvent<> unpaused;  // after Unpause() let a paused conversation move again (not raised otherwise)

    // ---- driven by the frame loop -----------------------------------------------------------------
    void Advance(float gameDeltaSeconds);

private:
    enum class State { Idle, Subtitle, Menu };
    struct Destination {
        const Conversation* conversation;
        const DialogueEntry* entry;
    };

    bool IsPassThrough(const DialogueEntry& entry) const;
    bool IsResponse(const DialogueEntry& entry) const;
    // Collects the destinations after `entry` into destinations_, groups expanded.
    void CollectDestinations(const Conversation& conversation, const DialogueEntry& entry, int depth);
    // Moves on from `entry`: a menu, a line or the end. `promptShown`: entry is the line on screen.
    void FollowLinks(const Conversation& conversation, const DialogueEntry& entry, bool promptShown);
    void ShowLine(const Conversation& conversation, const DialogueEntry& entry);
    void ShowMenu(const Conversation& conversation, const DialogueEntry& from, bool promptShown);
    void End();
    void FillSubtitle(const Conversation& conversation, const DialogueEntry& entry);
    Handle<Object> ParticipantFor(int actorId) const;
    std::string Where(const Conversation& conversation, const DialogueEntry& entry) const;

    DialogueManager* manager_;
    Sequencer sequencer_;
    Handle<DialogueUI> ui_;
    State state_ = State::Idle;
    bool paused_ = false;
    bool hasPrompt_ = false;  // in a menu: the line before it is its prompt
    unsigned step_ = 0;       // bumped by every move, so a callback that moved on is noticed
    std::shared_ptr<const DialogueDatabase> database_;
    const Conversation* conversation_ = nullptr;
    std::string title_;
    int conversationActorId_ = 0;       // the started conversation's actor and conversant, whom
    int conversationConversantId_ = 0;  // actor_ and conversant_ stand for
    Handle<Object> actor_;
    Handle<Object> conversant_;
    Subtitle subtitle_;
    double lineSeconds_ = 0;
    std::vector<Destination> destinations_;
    std::vector<Response> responses_;
};

}  // namespace engine
