#pragma once
// ConversationClip: a clip of a conversation track, which hands a conversation to the dialogue layer.
//
// The timeline does not run dialogue itself: the dialogue layer registers one handler and gets Play when
// the play head enters a conversation clip, Pause when the director pauses inside it, Resume when the
// director resumes inside it and End when the play head leaves it (the conversation itself goes on by
// its own lines; the handler decides whether the timeline waits for it). The handler receives the clip's settings and the context, whose `binding`
// is the actor bound to the conversation track. Without a handler a clip only logs a warning. Main
// thread only.
#include "engine/timeline/ClipBehaviour.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

struct ConversationClip {
    std::string conversation;  // title of the conversation to start
    bool jumpToEntry = false;  // start at entryId instead of the conversation's first entry
    int entryId = 0;
    bool exclusive = false;    // stop a conversation that runs already
    std::string conversant;    // name of the conversant; empty for the conversation's own

    // The settings of a clip read by TimelineAsset (which has checked them).
    static ConversationClip FromSettings(const json::Json& clip);
    // The fault in a clip's settings, or an empty text.
    static std::string Check(const json::Json& clip);
};

enum class ConversationClipEvent { Play, Pause, Resume, End };

using ConversationClipHandler =
    std::function<void(ConversationClipEvent event, const ConversationClip& clip, const ClipContext& context)>;

class ConversationClips {
public:
    // Replaces the handler; an empty function removes it.
    static void SetHandler(ConversationClipHandler handler);
    static bool HasHandler();

    // The behaviour a director makes for a conversation clip.
    static std::unique_ptr<ClipBehaviour> CreateBehaviour(const TimelineClip& clip);
};

}  // namespace engine
