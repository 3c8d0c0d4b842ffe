#pragma once
// ConversationMixerBehaviour: what the story does when an episode timeline reaches a conversation clip.
//
//   - Entering the clip: an exclusive clip first stops the conversation playing. A clip that jumps to an
//     entry (entry id 1 or more) starts its conversation there, with the track's bound object as actor
//     and the clip's conversant, and raises the dialogue hub's subtitleShow(title, entry id); any other
//     clip starts its conversation from the beginning, without a hub event.
//   - Leaving the clip while the conversation it started still plays: the director holds (pauses) at the
//     clip's end and goes on once that conversation ends, so lines and choices are never cut off by the
//     timeline running on. A director held this way is not playing, so a game pause neither records nor
//     resumes it; only the conversation's end does.
// Install() makes this the timeline module's conversation handler. Main thread only.
#include "engine/core/Handle.h"
#include "engine/timeline/ConversationClip.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <vector>

namespace orvo {

class ConversationMixerBehaviour {
public:
    // Registers the handler with the timeline module and listens to the dialogue engine's ends.
    static void Install();
    // Removes both (a fresh run, tests).
    static void Uninstall();

    // The directors held at a clip's end, waiting for their conversations.
    static std::size_t HeldCount();

private:
    struct Held {
        engine::Handle<engine::PlayableDirector> director;
        std::string conversation;
    };

    static void OnClip(engine::ConversationClipEvent event, const engine::ConversationClip& clip,
                       const engine::ClipContext& context);
    static void OnConversationEnded(std::string_view title);

    static inline std::vector<Held> held_;
    static inline bool installed_ = false;
    static inline engine::ListenerId endedListener_ = 0;
};

}  // namespace orvo
