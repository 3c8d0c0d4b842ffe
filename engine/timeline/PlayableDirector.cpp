#include "engine/timeline/PlayableDirector.h"

#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/timeline/SignalReceiver.h"
#include "engine/timeline/TimelineGraph.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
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

// The receiver of a signal track's signals: on the bound object (or the bound receiver itself), or on
// the director's own object when the track is unbound.
SignalReceiver* ReceiverFor(HandleTarget* bound, Object& fallback) {
    if (bound == nullptr) return fallback.GetComponent<SignalReceiver>();
    if (auto* receiver = dynamic_cast<SignalReceiver*>(bound)) return receiver;
    if (auto* object = dynamic_cast<Object*>(bound)) return object->GetComponent<SignalReceiver>();
    if (auto* component = dynamic_cast<Component*>(bound)) return component->object().GetComponent<SignalReceiver>();
    return nullptr;
}

}  // namespace

PlayableDirector::PlayableDirector() = default;

PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Cloneable(other), duration(other.duration), wrapMode(other.wrapMode), asset_(other.asset_),
      bindings_(other.bindings_) {}

PlayableDirector::~PlayableDirector() = default;

// ---- the timeline and its bindings ----------------------------------------------------------------

void PlayableDirector::SetAsset(std::shared_ptr<const TimelineAsset> asset) {
    if (state_ != PlayState::Stopped) Stop();
    asset_ = std::move(asset);
    bindings_.assign(asset_ ? asset_->tracks.size() : 0, Handle<HandleTarget>());
    if (asset_) duration = asset_->duration;
    time_ = std::min(time_, std::max(duration, 0.0));
}

std::size_t PlayableDirector::SetBinding(std::string_view trackName, Handle<HandleTarget> target) {
    if (!asset_) return 0;
    std::size_t bound = 0;
    for (std::size_t i = 0; i < asset_->tracks.size(); ++i) {
        if (asset_->tracks[i].name != trackName) continue;
        bindings_[i] = target;
        ++bound;
    }
    return bound;
}

void PlayableDirector::SetBinding(std::size_t trackIndex, Handle<HandleTarget> target) {
    if (trackIndex < bindings_.size()) bindings_[trackIndex] = target;
}

Handle<HandleTarget> PlayableDirector::GetBinding(std::string_view trackName) const {
    return asset_ ? GetBinding(asset_->FindTrack(trackName)) : Handle<HandleTarget>();
}

Handle<HandleTarget> PlayableDirector::GetBinding(std::size_t trackIndex) const {
    return trackIndex < bindings_.size() ? bindings_[trackIndex] : Handle<HandleTarget>();
}

// ---- control ----------------------------------------------------------------------------------------

void PlayableDirector::Play() {
    if (state_ == PlayState::Playing) return;
    if (state_ == PlayState::Paused) {
        state_ = PlayState::Playing;
        Run(*this);
        if (TimelineGraph* graph = graph_.get()) {
            ++graphCalls_;
            graph->NotifyResume(*this);
            EndGraphCall();
        }
        return;
    }
    DropGraph();
    if (asset_) graph_ = std::make_unique<TimelineGraph>(asset_);
    ArmAt(time_);
    state_ = PlayState::Playing;
    Run(*this);
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    if (TimelineGraph* graph = graph_.get()) {
        ++graphCalls_;
        graph->NotifyPause(*this, PauseCause::DirectorPaused);
        EndGraphCall();
    }
}

void PlayableDirector::Resume() {
    if (state_ == PlayState::Paused) Play();
}

void PlayableDirector::Stop() {
    state_ = PlayState::Stopped;
    time_ = 0;
    if (TimelineGraph* graph = graph_.get()) {
        ++graphCalls_;
        graph->NotifyPause(*this, PauseCause::DirectorStopped);
        // A notification may have started the director again, with a graph of its own.
        if (graph_.get() == graph) DropGraph();
        EndGraphCall();
    }
    if (state_ == PlayState::Stopped) ArmAt(0);
    stopped.Invoke(*this);
}

void PlayableDirector::SetTime(double seconds) {
    if (std::isnan(seconds)) seconds = 0;
    time_ = std::clamp(seconds, 0.0, std::max(duration, 0.0));
    ArmAt(time_);
}

const TimelineClip* PlayableDirector::ActiveClip(std::size_t trackIndex) const {
    return graph_ ? graph_->ActiveClip(trackIndex) : nullptr;
}

const AudioSource* PlayableDirector::TrackAudio(std::size_t trackIndex) const {
    return graph_ ? graph_->TrackAudio(trackIndex) : nullptr;
}

// ---- evaluation -------------------------------------------------------------------------------------

void PlayableDirector::Advance(double deltaSeconds) {
    if (state_ != PlayState::Playing) return;
    const double end = std::max(duration, 0.0);
    time_ += deltaSeconds;
    if (time_ < end) {
        RunWindow(time_, false);
        return;
    }
    const double overshoot = time_ - end;
    time_ = end;
    if (wrapMode == WrapMode::Hold || (wrapMode == WrapMode::Loop && end <= 0)) {
        RunWindow(end, true);
        return;
    }
    // The signals at the end fire before the end is handled; a signal that paused or stopped the
    // director, or started it over, has the last word.
    if (!RunWindow(end, false) || state_ != PlayState::Playing) return;
    if (wrapMode == WrapMode::None) {
        Stop();
        return;
    }
    // Loop: on from the start by what went past the end (whole extra passes in one frame are not replayed).
    time_ = std::fmod(overshoot, end);
    ArmAt(0);
    RunWindow(time_, false);
}

bool PlayableDirector::RunWindow(double to, bool holdEnd) {
    if (!asset_) return true;
    // Held here: a signal may give the director another asset while this one is being read.
    const std::shared_ptr<const TimelineAsset> asset = asset_;
    TimelineGraph* graph = graph_.get();
    while (nextSignal_ < asset->signals.size() && asset->signals[nextSignal_].time <= to) {
        const TimelineSignal& signal = asset->signals[nextSignal_++];
        FireSignal(signal);
        if (state_ != PlayState::Playing || graph_.get() != graph || asset_ != asset) return false;
    }
    if (graph == nullptr) return true;
    ++graphCalls_;
    const bool ran = graph->Evaluate(*this, evaluatedTo_, to, holdEnd);
    // Even after a cut the clips have been brought to `to`: a clip must not start twice.
    if (graph_.get() == graph) evaluatedTo_ = to;
    EndGraphCall();
    return ran;
}

void PlayableDirector::FireSignal(const TimelineSignal& signal) {
    SignalReceiver* receiver = ReceiverFor(GetBinding(signal.track).Get(), object());
    if (receiver != nullptr && receiver->Receive(signal)) return;
    Log::Warning("timeline '" + asset_->name + "': no receiver for the signal '" + signal.method + "' at " +
                 std::to_string(signal.time) + " s");
}

void PlayableDirector::ArmAt(double seconds) {
    evaluatedTo_ = seconds;
    nextSignal_ = 0;
    if (!asset_) return;
    const auto& signals = asset_->signals;
    nextSignal_ = static_cast<std::size_t>(
        std::lower_bound(signals.begin(), signals.end(), seconds,
                         [](const TimelineSignal& signal, double t) { return signal.time < t; }) -
        signals.begin());
}

void PlayableDirector::DropGraph() {
    if (!graph_) return;
    if (graphCalls_ > 0) {
        retired_.push_back(std::move(graph_));
    } else {
        graph_.reset();
    }
}

void PlayableDirector::EndGraphCall() {
    if (--graphCalls_ == 0) retired_.clear();
}

void PlayableDirector::RemapReferences(const CloneMap& map) {
    for (Handle<HandleTarget>& binding : bindings_) binding = map.Remap(binding);
}

void PlayableDirector::OnDestroyed() {
    state_ = PlayState::Stopped;
    DropGraph();
}

}  // namespace engine
