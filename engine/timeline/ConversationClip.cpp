/*
 * Passes a clip's play, pause, resume and end to one process-wide handler, along with the settings
 * read from its JSON. Check reports the first fault it finds in those settings, and FromSettings
 * turns them into a ConversationClip, relying on types that Check accepts. Each behaviour keeps
 * its own copy of the settings but looks up the handler at each event, so a handler installed
 * later also serves behaviours that already exist.
 */
#include "engine/timeline/ConversationClip.h"

#include "engine/core/Log.h"

#include <limits>
#include <utility>

namespace engine {
namespace {

// A function-local static is built on first use, so a handler can be set even while other globals
// are being initialised.
ConversationClipHandler& Handler() {
    static ConversationClipHandler handler;
    return handler;
}

class ConversationBehaviour final : public ClipBehaviour {
public:
    explicit ConversationBehaviour(ConversationClip clip) : clip_(std::move(clip)) {}

    void OnBehaviourPlay(const ClipContext& context, PlayCause cause) override {
        Send(cause == PlayCause::ClipStarted ? ConversationClipEvent::Play : ConversationClipEvent::Resume, context);
    }
    void OnBehaviourPause(const ClipContext& context, PauseCause cause) override {
        // A director stop matches neither test, so the handler hears nothing of it.
        if (cause == PauseCause::DirectorPaused) Send(ConversationClipEvent::Pause, context);
        if (cause == PauseCause::ClipEnded) Send(ConversationClipEvent::End, context);
    }

private:
    void Send(ConversationClipEvent event, const ClipContext& context) const {
        // A copy, so a handler that replaces itself finishes its own call.
        const ConversationClipHandler handler = Handler();
        if (handler) {
            handler(event, clip_, context);
        } else if (event == ConversationClipEvent::Play) {
            // Warns on Play only, so the later events of the same clip do not repeat it.
            Log::Warning("timeline: no conversation handler for conversation '" + clip_.conversation + "'");
        }
    }

    ConversationClip clip_;
};

// The fallback covers an absent member only; one of the wrong type makes get throw.
template <class T>
T Member(const json::Json& clip, const char* name, T fallback) {
    const auto it = clip.find(name);
    return it == clip.end() ? fallback : it->get<T>();
}

}  // namespace

ConversationClip ConversationClip::FromSettings(const json::Json& clip) {
    ConversationClip result;
    result.conversation = Member<std::string>(clip, "conversation", "");
    result.jumpToEntry = Member<bool>(clip, "jumpToEntry", false);
    result.entryId = Member<int>(clip, "entryId", 0);
    result.exclusive = Member<bool>(clip, "exclusive", false);
    result.conversant = Member<std::string>(clip, "conversant", "");
    return result;
}

std::string ConversationClip::Check(const json::Json& clip) {
    const auto conversation = clip.find("conversation");
    // The type is tested before the text is read, since get throws on anything but a string.
    if (conversation == clip.end() || !conversation->is_string() || conversation->get<std::string>().empty()) {
        return "\"conversation\" must be a non-empty text";
    }
    for (const char* flag : {"jumpToEntry", "exclusive"}) {
        if (const auto it = clip.find(flag); it != clip.end() && !it->is_boolean()) {
            return std::string("\"") + flag + "\" must be true or false";
        }
    }
    if (const auto it = clip.find("entryId"); it != clip.end()) {
        if (!it->is_number_integer()) return "\"entryId\" must be an integer";
        // Unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
        // number would become -1 and pass. 3000000000 is above 2147483647 and is refused, so
        // FromSettings can read an int without narrowing.
        const bool fits = it->is_number_unsigned()
                              ? it->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                              : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    it->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) return "\"entryId\" is out of range";
    }
    if (const auto it = clip.find("conversant"); it != clip.end() && !it->is_string()) {
        return "\"conversant\" must be a text";
    }
    return {};
}

void ConversationClips::SetHandler(ConversationClipHandler handler) { Handler() = std::move(handler); }

bool ConversationClips::HasHandler() { return static_cast<bool>(Handler()); }

std::unique_ptr<ClipBehaviour> ConversationClips::CreateBehaviour(const TimelineClip& clip) {
    return std::make_unique<ConversationBehaviour>(ConversationClip::FromSettings(clip.settings));
}

}  // namespace engine
