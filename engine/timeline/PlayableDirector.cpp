#include "engine/timeline/PlayableDirector.h"

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {
namespace {

// Moves the play heads of the playing directors in the "timelines" stage of each frame. A director
// joins when it starts or resumes and leaves once it is no longer playing or is gone.
class DirectorRunner final : public FrameSystem {
public:
    void Add(PlayableDirector& director) {
        const Handle<PlayableDirector> handle(director);
        if (std::find(directors_.begin(), directors_.end(), handle) == directors_.end()) directors_.push_back(handle);
    }

    void RunFrame(const Time& time) override {
        // By index: a stopped listener may start another director, which is appended meanwhile.
        for (std::size_t i = 0; i < directors_.size(); ++i) {
            PlayableDirector* director = directors_[i].Get();
            if (director != nullptr && director->isLive()) director->Advance(time.deltaTime());
        }
        std::erase_if(directors_, [](const Handle<PlayableDirector>& handle) {
            const PlayableDirector* director = handle.Get();
            return director == nullptr || director->state() != PlayState::Playing;
        });
    }

private:
    std::vector<Handle<PlayableDirector>> directors_;
};

void Run(PlayableDirector& director) {
    Runtime& runtime = Runtime::Current();
    auto* runner = runtime.FindSystem<DirectorRunner>();
    if (runner == nullptr) runner = &runtime.AddSystem<DirectorRunner>(FrameStage::Timelines);
    runner->Add(director);
}

}  // namespace

PlayableDirector::PlayableDirector(const PlayableDirector& other) : Cloneable(other), duration(other.duration) {}

void PlayableDirector::Play() {
    if (state_ == PlayState::Playing) return;
    state_ = PlayState::Playing;
    Run(*this);
}

void PlayableDirector::Pause() {
    if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused) Play();
}

void PlayableDirector::Stop() {
    state_ = PlayState::Stopped;
    time_ = 0;
    stopped.Invoke(*this);
}

void PlayableDirector::SetTime(double seconds) { time_ = std::clamp(seconds, 0.0, std::max(duration, 0.0)); }

void PlayableDirector::Advance(double deltaSeconds) {
    if (state_ != PlayState::Playing) return;
    time_ += deltaSeconds;
    if (time_ >= duration) Stop();
}

void PlayableDirector::OnDestroyed() { state_ = PlayState::Stopped; }

}  // namespace engine
