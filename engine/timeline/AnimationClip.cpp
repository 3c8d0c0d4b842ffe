/*
 * Keeps a bound animator on one named animation, at the time measured from the clip's start. Both
 * the play notification and ProcessFrame go through Drive, which remembers in a handle the
 * animator it last drove. Leaving the clip, a director stop and destruction go through LetGo,
 * which forgets it.
 */
#include "engine/timeline/AnimationClip.h"

#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/timeline/PlayableDirector.h"

#include <string>

namespace engine {
namespace {

class AnimationClipBehaviour final : public ClipBehaviour {
public:
    explicit AnimationClipBehaviour(const TimelineClip& clip) : animation_(clip.settings.at("animation").get<std::string>()) {}

    ~AnimationClipBehaviour() override { LetGo(); }

    void OnBehaviourPlay(const ClipContext& context, PlayCause cause) override {
        // A clip that starts at 2.0 and is resumed with the director at 3.5 plays from 1.5.
        Drive(context, cause == PlayCause::ClipStarted ? 0.0 : context.director.time() - context.clip.start);
    }
    void ProcessFrame(const ClipContext& context, double, double localTime) override { Drive(context, localTime); }
    void OnBehaviourPause(const ClipContext&, PauseCause cause) override {
        if (cause != PauseCause::DirectorPaused) LetGo();
    }

private:
    void Drive(const ClipContext& context, double localTime) {
        auto* animator = dynamic_cast<Animator*>(context.binding);
        // A binding that is no Animator casts to null, so the old one is let go and nothing plays.
        if (animator != driven_.Get()) {
            LetGo();
            driven_ = Handle<Animator>(animator);
        }
        if (animator != nullptr) animator->Play(animation_, localTime);
    }

    // The animator goes idle unless another clip has taken it.
    void LetGo() {
        if (Animator* animator = driven_.Get(); animator != nullptr && animator->clip == animation_) animator->Clear();
        driven_.Reset();
    }

    std::string animation_;
    Handle<Animator> driven_;
};

}  // namespace

std::unique_ptr<ClipBehaviour> AnimationClip::CreateBehaviour(const TimelineClip& clip) {
    return std::make_unique<AnimationClipBehaviour>(clip);
}

}  // namespace engine
