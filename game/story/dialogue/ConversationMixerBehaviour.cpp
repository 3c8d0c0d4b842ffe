/*
 * Links timeline clips to the dialogue system, with held_ as the shared state between two
 * callbacks. OnClip starts a conversation on Play; on End, if that title is still playing, it
 * records the director with the title and pauses it. OnConversationEnded later finds the records
 * by title and resumes their directors. Both callbacks are connected by Install and do nothing
 * before it.
 */
#include "game/story/dialogue/ConversationMixerBehaviour.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/dialogue/DialogueSystem.h"
#include "game/story/DialogueAction.h"

#include <algorithm>

namespace orvo {
namespace {

engine::DialogueParticipant ActorOf(engine::HandleTarget* binding) {
    // A track may be bound to an object or to one of its components; a component stands for the
    // object it sits on. No binding, or one of another type, gives an empty participant.
    if (auto* object = dynamic_cast<engine::Object*>(binding)) return engine::DialogueParticipant(object);
    if (auto* component = dynamic_cast<engine::Component*>(binding)) return engine::DialogueParticipant(&component->object());
    return {};
}

engine::DialogueParticipant ConversantOf(const engine::ConversationClip& clip) {
    if (clip.conversant.empty()) return {};
    return engine::DialogueParticipant(std::string_view(clip.conversant));
}

}  // namespace

void ConversationMixerBehaviour::Install() {
    // Removes an earlier registration first, so that installing twice does not leave two listeners
    // for the same end.
    Uninstall();
    engine::ConversationClips::SetHandler(&OnClip);
    endedListener_ = engine::DialogueSystem::Shared().conversationEnded.AddListener(&OnConversationEnded);
    installed_ = true;
}

void ConversationMixerBehaviour::Uninstall() {
    if (!installed_) return;
    engine::ConversationClips::SetHandler({});
    engine::DialogueSystem::Shared().conversationEnded.RemoveListener(endedListener_);
    held_.clear();
    installed_ = false;
}

std::size_t ConversationMixerBehaviour::HeldCount() {
    // Directors that no longer exist are dropped before counting, as no conversation's end can
    // resume them.
    std::erase_if(held_, [](const Held& held) { return !held.director; });
    return held_.size();
}

void ConversationMixerBehaviour::OnClip(engine::ConversationClipEvent event, const engine::ConversationClip& clip,
                                        const engine::ClipContext& context) {
    engine::DialogueSystem& dialogue = engine::DialogueSystem::Shared();
    switch (event) {
        case engine::ConversationClipEvent::Play: {
            // Stopping comes before starting, otherwise the clip would stop its own conversation.
            if (clip.exclusive) dialogue.StopAllConversations();
            // A jump needs an entry id of at least 1: with id 0 the clip falls to the other branch
            // and starts from the beginning.
            if (clip.jumpToEntry && clip.entryId >= 1) {
                if (dialogue.StartConversation(clip.conversation, ActorOf(context.binding), ConversantOf(clip),
                                               clip.entryId)) {
                    // Raised only after a successful start, so the hub hears of no line from a
                    // conversation that did not begin.
                    DialogueAction::subtitleShow.Invoke(clip.conversation, clip.entryId);
                }
            } else {
                dialogue.StartConversation(clip.conversation, ActorOf(context.binding), ConversantOf(clip));
            }
            break;
        }
        case engine::ConversationClipEvent::End: {
            const engine::Conversation* playing = dialogue.CurrentConversation();
            // Titles are compared because another conversation may have taken over since; in that
            // case, or with none playing, the timeline runs on.
            if (playing == nullptr || playing->title != clip.conversation) break;
            // Recorded before the pause with its own copy of the title, which is the key
            // OnConversationEnded searches by.
            held_.push_back({engine::Handle<engine::PlayableDirector>(&context.director), clip.conversation});
            context.director.Pause();
            break;
        }
        case engine::ConversationClipEvent::Pause:
        case engine::ConversationClipEvent::Resume:
            // The game's pause reaches the dialogue itself (the pause arbitration pauses the engine).
            break;
    }
}

void ConversationMixerBehaviour::OnConversationEnded(std::string_view title) {
    // Take the list first: resuming a director may start a conversation that ends at once.
    std::vector<Held> resumed;
    std::erase_if(held_, [&](const Held& held) {
        // For another title, true is returned only when the director is gone, so this pass also
        // clears dead records while live ones keep waiting.
        if (held.conversation != title) return !held.director;
        resumed.push_back(held);
        return true;
    });
    for (const Held& held : resumed) {
        // The state is checked again at this point, since resuming an earlier director in the list
        // may have changed or destroyed this one. Anything not paused is left as it is.
        if (engine::PlayableDirector* director = held.director.Get();
            director != nullptr && director->state() == engine::PlayState::Paused) {
            director->Resume();
        }
    }
}

}  // namespace orvo
