/*
 * Plays one conversation at a time by walking the links between its entries, and shows lines and
 * response menus through the dialogue UI and events. StartConversation makes the first move; after
 * that Advance or the UI calls Continue, FollowLinks gathers what comes next, and ShowLine,
 * ShowMenu or End carries it out, while ChooseResponse goes from a menu to the chosen line. UI
 * calls and listeners may call back in and move the conversation on. Moves therefore raise step_,
 * and code that calls out compares it afterwards and gives up if it has changed.
 */
#include "engine/dialogue/DialogueSystem.h"

#include "engine/core/FrameSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Groups may link to groups; deeper than this is a loop in the content.
constexpr int kMaxGroupDepth = 32;

// The live dialogue systems, advanced by the runner of the current Runtime.
std::vector<DialogueSystem*>& LiveSystems() {
    static std::vector<DialogueSystem*> systems;
    return systems;
}

class DialogueRunner final : public FrameSystem {
public:
    void RunFrame(const Time& time) override {
        std::vector<DialogueSystem*>& systems = LiveSystems();
        // Indexed, with the size read again on each pass, because advancing a system can run
        // listeners that create another one; the push_back would invalidate the iterators of a
        // range loop.
        for (std::size_t i = 0; i < systems.size(); ++i) systems[i]->Advance(time.deltaTime());
    }
};

// Called at each start of a conversation, since the current Runtime may have no runner yet. The
// search first keeps it to one runner per Runtime; two would advance the systems twice a frame.
// Without a Runtime it does nothing.
void EnsureRunner() {
    if (!Runtime::Exists()) return;
    Runtime& runtime = Runtime::Current();
    if (runtime.FindSystem<DialogueRunner>() == nullptr) runtime.AddSystem<DialogueRunner>(FrameStage::Timelines);
}

}  // namespace

DialogueSystem::DialogueSystem(DialogueManager& manager) : manager_(&manager) { LiveSystems().push_back(this); }

DialogueSystem::~DialogueSystem() {
    // Ending a running conversation still calls the UI and the conversationEnded listeners, so
    // they can run during destruction.
    StopConversation();
    std::erase(LiveSystems(), this);
}

DialogueSystem& DialogueSystem::Shared() {
    // Never destroyed: at exit the objects its UI and participants point at are gone already, and a
    // conversation still playing would be ended through them.
    static DialogueSystem* shared = new DialogueSystem();
    return *shared;
}

// ---- the dialogue UI ----------------------------------------------------------------------------------

void DialogueSystem::SetDialogueUI(DialogueUI* ui) {
    const Handle<DialogueUI> next(ui);
    if (next == ui_) return;
    DialogueUI* previous = ui_.Get();
    // Stored before the old UI is called, so anything that calls back from there already meets the
    // new one.
    ui_ = next;
    if (state_ == State::Idle) return;
    if (previous != nullptr) {
        previous->HideResponses();
        previous->HideSubtitle();
        previous->Close();
    }
    if (ui == nullptr) return;
    ui->Open();
    // Brings the new UI to the point the old one had reached: the line alone, or the menu together
    // with the line that led to it, if there was one.
    if (state_ == State::Subtitle || hasPrompt_) ui->ShowSubtitle(subtitle_);
    if (state_ == State::Menu) ui->ShowResponses(hasPrompt_ ? &subtitle_ : nullptr, responses_, *this);
}

// ---- conversations --------------------------------------------------------------------------------------

bool DialogueSystem::StartConversation(std::string_view title, DialogueParticipant actor, DialogueParticipant conversant,
                                       int entryId) {
    // Both lookups come before the running conversation is stopped, so a failed start leaves that
    // one playing.
    const FoundConversation found = manager_->FindConversation(title);
    if (!found) {
        Log::Error("Dialogue: no loaded dialogue database has a conversation titled \"" + std::string(title) + "\"");
        return false;
    }
    const DialogueEntry* entry = found.conversation->FindEntry(entryId);
    if (entry == nullptr) {
        Log::Error("Dialogue: the conversation \"" + std::string(title) + "\" has no entry " + std::to_string(entryId));
        return false;
    }
    if (IsConversationActive()) StopConversation();
    EnsureRunner();
    ++step_;
    const unsigned step = step_;
    // A share of the database is held here, so unloading it from the manager does not invalidate
    // the entries being played.
    database_ = found.database;
    conversation_ = found.conversation;
    conversationActorId_ = found.conversation->actorId;
    conversationConversantId_ = found.conversation->conversantId;
    title_ = std::string(title);
    // A given object wins over a name. A name is looked up once, at the start, and an empty one
    // gives an empty handle.
    actor_ = actor.object ? actor.object : Handle<Object>(actor.name.empty() ? nullptr : Object::Find(actor.name));
    conversant_ = conversant.object ? conversant.object
                                    : Handle<Object>(conversant.name.empty() ? nullptr : Object::Find(conversant.name));
    paused_ = false;
    hasPrompt_ = false;
    subtitle_ = {};
    state_ = State::Subtitle;  // active from here, with no line yet; the first move sets the real state
    if (DialogueUI* ui = ui_.Get()) ui->Open();
    conversationStarted.Invoke(title_);
    // A listener has stopped this conversation or started another. Going on would show a line of
    // the old one over it; the result is still true because the start did happen.
    if (step != step_) return true;
    if (IsPassThrough(*entry)) {
        // False because no line has been shown yet, so there is none to hide or to use as a menu's
        // prompt.
        FollowLinks(*conversation_, *entry, false);
    } else {
        ShowLine(*conversation_, *entry);
    }
    return true;
}

bool DialogueSystem::Continue() {
    // The entry is null between the start and the first line, when there is nothing to continue
    // from.
    if (state_ != State::Subtitle || paused_ || subtitle_.entry == nullptr) return false;
    sequencer_.Stop();
    FollowLinks(*subtitle_.conversation, *subtitle_.entry, true);
    return true;
}

// The response must match one in the current menu by entry and menuId. The menuId is the step at
// which its menu was built, so a button left from the menu of step 5 is refused in that of step 9,
// even for the same entry.
bool DialogueSystem::ChooseResponse(const Response& response) {
    if (state_ != State::Menu || paused_) return false;
    const DialogueEntry* chosen = response.entry;
    auto it = std::find_if(responses_.begin(), responses_.end(),
                           [&response](const Response& shown) {
                               return shown.entry == response.entry && shown.menuId == response.menuId;
                           });
    if (chosen == nullptr || it == responses_.end()) {
        Log::Warning("Dialogue: a response that is not in the menu shown was chosen; ignored");
        return false;
    }
    // A response does not carry its conversation, so it is taken from the destination it was built
    // from. The matched response came from this list, so the search finds one.
    const Conversation* conversation = nullptr;
    for (const Destination& destination : destinations_) {
        if (destination.entry == chosen) conversation = destination.conversation;
    }
    ++step_;
    const unsigned step = step_;
    if (DialogueUI* ui = ui_.Get()) ui->HideResponses();
    if (step != step_) return true;
    ShowLine(*conversation, *chosen);
    return true;
}

void DialogueSystem::Pause() {
    // Ignored when nothing is playing, so a pause cannot carry over into a later conversation.
    if (IsConversationActive()) paused_ = true;
}

void DialogueSystem::Unpause() {
    if (!paused_) return;
    paused_ = false;
    unpaused.Invoke();
}

void DialogueSystem::StopConversation() {
    if (IsConversationActive()) End();
}

// ---- state ------------------------------------------------------------------------------------------

const DialogueEntry* DialogueSystem::CurrentEntry() const {
    const Subtitle* subtitle = CurrentSubtitle();
    return subtitle == nullptr ? nullptr : subtitle->entry;
}

// Covers a line being shown and a line that stays up as the prompt of a menu. A menu reached
// straight from the start has no prompt and gives nullptr.
const Subtitle* DialogueSystem::CurrentSubtitle() const {
    if (state_ == State::Subtitle && subtitle_.entry != nullptr) return &subtitle_;
    if (state_ == State::Menu && hasPrompt_) return &subtitle_;
    return nullptr;
}

std::span<const Response> DialogueSystem::CurrentResponses() const {
    if (state_ != State::Menu) return {};
    // A view of the live list: the next menu or the end of the conversation changes what it points
    // at.
    return responses_;
}

// ---- the frame loop ---------------------------------------------------------------------------------

void DialogueSystem::Advance(float gameDeltaSeconds) {
    if (state_ != State::Subtitle || paused_) return;
    const unsigned step = step_;
    sequencer_.Advance(gameDeltaSeconds);
    // The sequence may have moved the conversation on; the time and the continue check below would
    // then count against the wrong line.
    if (step != step_) return;
    lineSeconds_ += gameDeltaSeconds;
    const bool requested = sequencer_.TakeContinueRequest();
    // Automatic continuing waits for both the sequence and the minimum time. With a minimum of 2
    // seconds and frames of 0.5, a sequence that finishes in the second frame holds the line until
    // the fourth. A request from the sequence skips that wait.
    const bool automatic = autoContinue && !sequencer_.IsPlaying() && lineSeconds_ >= minSubtitleSeconds;
    if (requested || automatic) Continue();
}

// ---- the walk ---------------------------------------------------------------------------------------

bool DialogueSystem::IsPassThrough(const DialogueEntry& entry) const {
    // Start entries pass through in whichever conversation they belong to, so a link to entry 0 of
    // another conversation leads on to what follows it there.
    return entry.isGroup || entry.id == Conversation::kStartEntryId;
}

bool DialogueSystem::IsResponse(const DialogueEntry& entry) const {
    const Actor* actor = database_->FindActor(entry.actorId);
    return actor != nullptr && actor->isPlayer;
}

// Walks depth first, so a group's targets take the group's place in link order: links to A, G and
// B, where G links to C and D, give A, C, D, B. It appends to destinations_, which the caller must
// have cleared.
void DialogueSystem::CollectDestinations(const Conversation& conversation, const DialogueEntry& entry, int depth) {
    for (const Link& link : entry.links) {
        const Conversation* target = database_->FindConversation(link.conversationId);
        const DialogueEntry* next = target == nullptr ? nullptr : target->FindEntry(link.entryId);
        if (next == nullptr) continue;  // the database checks its links when it loads
        if (!IsPassThrough(*next)) {
            destinations_.push_back({target, next});
        } else if (depth >= kMaxGroupDepth) {
            Log::Error("Dialogue: groups nest deeper than " + std::to_string(kMaxGroupDepth) + " below " +
                       Where(conversation, entry) + " (a loop?); the rest is skipped");
        } else {
            CollectDestinations(*target, *next, depth + 1);
        }
    }
}

// One player response among the destinations is enough for a menu, and the line then stays visible
// as its prompt. Otherwise the line is hidden and the first destination is played, or the
// conversation ends if there is none.
void DialogueSystem::FollowLinks(const Conversation& conversation, const DialogueEntry& entry, bool promptShown) {
    destinations_.clear();
    CollectDestinations(conversation, entry, 0);
    const bool anyResponse = std::any_of(destinations_.begin(), destinations_.end(),
                                         [this](const Destination& d) { return IsResponse(*d.entry); });
    if (anyResponse) {
        ShowMenu(conversation, entry, promptShown);
        return;
    }
    if (promptShown) {
        ++step_;
        const unsigned step = step_;
        if (DialogueUI* ui = ui_.Get()) ui->HideSubtitle();
        if (step != step_) return;
    }
    if (destinations_.empty()) {
        End();
        return;
    }
    // Copied because callbacks in ShowLine may refill destinations_. The copied pointers lead into
    // the database, not into that list.
    const Destination next = destinations_.front();
    ShowLine(*next.conversation, *next.entry);
}

void DialogueSystem::ShowLine(const Conversation& conversation, const DialogueEntry& entry) {
    // Step, state and subtitle are set before the first call out, so callbacks see the new line as
    // the current one. The sequence starts last, and only if none of them moved on.
    ++step_;
    const unsigned step = step_;
    conversation_ = &conversation;
    state_ = State::Subtitle;
    hasPrompt_ = false;
    lineSeconds_ = 0;
    FillSubtitle(conversation, entry);
    if (DialogueUI* ui = ui_.Get()) ui->ShowSubtitle(subtitle_);
    if (step != step_) return;
    subtitleShown.Invoke(subtitle_);
    if (step != step_) return;
    sequencer_.Play(entry.sequence, Where(conversation, entry), subtitle_.speakerObject, subtitle_.listenerObject);
}

void DialogueSystem::ShowMenu(const Conversation& conversation, const DialogueEntry& from, bool promptShown) {
    ++step_;
    const unsigned step = step_;
    responses_.clear();
    bool ignored = false;
    for (const Destination& destination : destinations_) {
        if (!IsResponse(*destination.entry)) {
            ignored = true;
            continue;
        }
        // The button text is looked up here, in the language of the moment, and the step is stored
        // as the menuId that ChooseResponse compares.
        responses_.push_back({destination.entry, manager_->MenuText(*destination.entry), step});
    }
    if (ignored) {
        Log::Warning("Dialogue: " + Where(conversation, from) +
                     " links to player responses and to other lines; the other lines are ignored");
    }
    state_ = State::Menu;
    hasPrompt_ = promptShown;
    if (DialogueUI* ui = ui_.Get()) ui->ShowResponses(hasPrompt_ ? &subtitle_ : nullptr, responses_, *this);
    if (step != step_) return;
    responseMenuShown.Invoke(std::span<const Response>(responses_));
}

void DialogueSystem::End() {
    ++step_;
    sequencer_.Stop();
    // Taken out first, because a listener or the UI may start a new conversation, which sets
    // title_ again, while the event below still has to name the one that ended.
    const std::string title = std::move(title_);
    // The state is cleared before anyone is told, so a listener to conversationEnded finds the
    // system idle and can start the next conversation from there.
    state_ = State::Idle;
    paused_ = false;
    hasPrompt_ = false;
    subtitle_ = {};
    responses_.clear();
    destinations_.clear();
    if (DialogueUI* ui = ui_.Get()) {
        ui->HideResponses();
        ui->HideSubtitle();
        ui->Close();
    }
    conversationEnded.Invoke(title);
}

void DialogueSystem::FillSubtitle(const Conversation& conversation, const DialogueEntry& entry) {
    subtitle_.conversation = &conversation;
    subtitle_.entry = &entry;
    subtitle_.speaker = database_->FindActor(entry.actorId);
    subtitle_.listener = database_->FindActor(entry.conversantId);
    subtitle_.speakerObject = ParticipantFor(entry.actorId);
    subtitle_.listenerObject = ParticipantFor(entry.conversantId);
    subtitle_.text = manager_->Text(entry);
    subtitle_.speakerDisplayName =
        subtitle_.speaker != nullptr ? subtitle_.speaker->DisplayName(manager_->Language()) : std::string_view();
}

// Compares with the ids of the conversation that was started, even after a link has led into
// another one. A third actor gets an empty handle, and if both ids are equal the actor's object is
// used.
Handle<Object> DialogueSystem::ParticipantFor(int actorId) const {
    // The objects given at the start stand for the started conversation's two actors.
    if (actorId == conversationActorId_) return actor_;
    if (actorId == conversationConversantId_) return conversant_;
    return {};
}

// Builds the place used in log messages, such as "Main / Intro / entry 4".
std::string DialogueSystem::Where(const Conversation& conversation, const DialogueEntry& entry) const {
    return database_->Name() + " / " + conversation.title + " / entry " + std::to_string(entry.id);
}

}  // namespace engine
