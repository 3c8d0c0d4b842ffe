// One frame of the busiest moment of an episode: the bundled game booted from an empty data folder and
// played by the robot finger (a tap every 0.2 s of simulated time, frames of 1/60 s) up to the first
// response menu of Tessaron Ep01. While the menu waits the episode's own director is held at its
// conversation clip, so the moment is made busy and kept steady:
//   - a looping director under the episode root plays a copy of the episode's Main timeline without its
//     signal and conversation tracks, bound as the episode binds the original, so the animation,
//     activation, camera, audio and plot-prompt tracks evaluate every frame;
//   - the wallet's cash counter rolls all the time: a gain goes through the wallet's delegate every
//     kGainEveryFrames frames (outside the timed region), and each gain's roll starts 0.9 s later, so a
//     roll and the gains' particle bursts are always under way;
//   - 50 endless yoyo tweens on game time move values of an object under the episode root.
// Each iteration is one session.Tick(1/60). Reported: the frame's cost in percent of a 60 Hz frame
// (16.67 ms; goal below 0.5) and the heap allocations per frame (goal 0), counted by a replaced global
// operator new over the ticks only, with how many of the measured frames allocated at all. Also
// reported, to show the moment stays busy: the share of measured frames with a roll under way, how many
// times the looping timeline wrapped, the tracks bound to a target and the live tweens.
//
// To see who allocates in a frame: orvo_bench_in_tick is true only inside the timed ticks, so in a
// debugger `break operator new(unsigned long) if orvo_bench_in_tick` stops at each allocation there.
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "game/boot/GameSetup.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/story/EpisodeController.h"

#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// True during the timed ticks (see the header).
extern "C" {
volatile bool orvo_bench_in_tick = false;
}

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr int kTapEveryFrames = 12;           // 0.2 s
constexpr int kMaxFramesToMenu = 60 * 600;    // ten simulated minutes
constexpr int kGainEveryFrames = 20;          // shorter than a roll (25 frames): a roll is always under way
constexpr int kTweens = 50;
// Warm-up: two passes of the 30 s looping timeline, so every clip, panel and pool has been used.
constexpr int kWarmFrames = 60 * 62;

// The values the tweens move.
class TweenTargets : public engine::Cloneable<TweenTargets, engine::Behaviour> {
public:
    std::array<float, kTweens> values{};
};

// Everything the benchmark sets up: the session at the menu, made busy.
class BusyEpisode {
public:
    BusyEpisode()
        : root_(fs::temp_directory_path() / ("orvo-episode-frame-bench-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        orvo::GameSetup::ResetForNewRun();
        orvo::app::Options options;
        options.dataDir = root_.string();
        options.contentDir = ORVO_SOURCE_DIR "/content";
        options.seed = 1;
        options.language = engine::SystemLanguage::English;
        session_ = std::make_unique<orvo::app::GameSession>(options);
    }
    ~BusyEpisode() {
        session_.reset();
        orvo::GameSetup::ResetForNewRun();
        fs::remove_all(root_);
    }

    orvo::app::GameSession& session() { return *session_; }

    // Plays up to the first response menu; an error text when it is not reached.
    std::string PlayToFirstMenu() {
        orvo::app::RobotFinger robot(orvo::app::ChoicePolicy::First, 1);
        engine::EventSystem& events = engine::EventSystem::Main();
        for (int frame = 1; frame <= kMaxFramesToMenu; ++frame) {
            session_->Tick(kFrame);
            if (engine::DialogueSystem::Shared().IsShowingResponses()) break;
            if (frame % kTapEveryFrames == 0) robot.Step(events);
        }
        if (!engine::DialogueSystem::Shared().IsShowingResponses()) return "the first response menu was not reached";
        episode_ = engine::Object::FindFirstOfType<orvo::EpisodeController>();
        if (episode_ == nullptr) return "no episode is playing at the menu";
        if (episode_->dramaName_GA != "Tessaron" || episode_->epName != "Ep01")
            return "the menu is in " + episode_->dramaName_GA + " " + episode_->epName + ", not Tessaron Ep01";
        return {};
    }

    // The looping director and the tweens, and the wallet found; an error text when something is missing.
    std::string MakeBusy() {
        const engine::PlayableDirector* main = nullptr;
        for (const auto& group : episode_->episodeGroups)
            if (group && group->state() != engine::PlayState::Stopped && group->asset() != nullptr) main = group.Get();
        if (main == nullptr) return "the episode has no playing timeline";

        auto copy = std::make_shared<engine::TimelineAsset>(*main->asset());
        copy->name += " (bench loop)";
        std::erase_if(copy->tracks, [](const engine::TimelineTrack& track) {
            return track.kind == engine::TrackKind::Signal || track.kind == engine::TrackKind::Conversation;
        });
        copy->signals.clear();  // they all sat on the signal tracks

        engine::Object& loopObject = engine::Object::Create("Bench Loop Director", &episode_->object());
        auto& loop = loopObject.AddComponent<engine::PlayableDirector>();
        loop.wrapMode = engine::WrapMode::Loop;
        loop.SetAsset(copy);
        for (std::size_t i = 0; i < copy->tracks.size(); ++i) {
            const engine::TimelineTrack& track = copy->tracks[i];
            loop.SetBinding(i, main->GetBinding(track.name));
            if (loop.GetBinding(i)) ++boundTracks_;
        }
        loop.Play();
        loop_ = &loop;

        engine::Object& tweenObject = engine::Object::Create("Bench Tween Targets", &episode_->object());
        auto& targets = tweenObject.AddComponent<TweenTargets>();
        engine::TweenRunner& tweens = engine::TweenRunner::Main();
        for (int i = 0; i < kTweens; ++i) {
            float* value = &targets.values[static_cast<std::size_t>(i)];
            tweens.To(engine::Handle<engine::HandleTarget>(&targets), [value] { return *value; },
                      [value](float v) { *value = v; }, 100.0f, 0.5f + 0.03f * static_cast<float>(i))
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetEase(engine::Ease::InOutQuad);
        }
        if (!orvo::CurrencyPanel::PlusCashCount()) return "the wallet has no gain delegate";
        auto* wallet = dynamic_cast<orvo::CurrencyPanel*>(orvo::UIManager::GetPanel(orvo::PanelName::CurrencyPanel));
        if (wallet == nullptr || !wallet->cashCountGroup) return "the wallet bar has no cash counter";
        cashCounter_ = wallet->cashCountGroup.Get();
        return {};
    }

    const engine::PlayableDirector& loop() const { return *loop_; }
    int boundTracks() const { return boundTracks_; }
    bool Rolling() const { return cashCounter_->isTween; }

    // A gain of one cash through the wallet's delegate.
    void Gain() { orvo::CurrencyPanel::PlusCashCount()(1, {}, "Bench", "EpisodeFrame"); }

private:
    fs::path root_;
    std::unique_ptr<orvo::app::GameSession> session_;
    orvo::EpisodeController* episode_ = nullptr;
    engine::PlayableDirector* loop_ = nullptr;
    int boundTracks_ = 0;
    orvo::CurrencyPlusAnimator* cashCounter_ = nullptr;
};

void BM_BusyEpisodeFrame(benchmark::State& state) {
    BusyEpisode busy;
    if (std::string error = busy.PlayToFirstMenu(); !error.empty()) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    if (std::string error = busy.MakeBusy(); !error.empty()) {
        state.SkipWithError(error.c_str());
        for (auto _ : state) {
        }
        return;
    }
    orvo::app::GameSession& session = busy.session();

    int frame = 0;
    auto gainWhenDue = [&] {
        if (frame++ % kGainEveryFrames == 0) busy.Gain();
    };
    for (int i = 0; i < kWarmFrames; ++i) {
        gainWhenDue();
        session.Tick(kFrame);
    }

    long long allocations = 0;
    Clock::duration ticking{};
    long long rollingFrames = 0;
    long long allocatingFrames = 0;
    int wraps = 0;
    double loopTime = busy.loop().time();
    for (auto _ : state) {
        if (frame % kGainEveryFrames == 0) {
            state.PauseTiming();
            gainWhenDue();
            state.ResumeTiming();
        } else {
            ++frame;
        }
        const long long before = counting::AllocationCount();
        orvo_bench_in_tick = true;
        const Clock::time_point start = Clock::now();
        session.Tick(kFrame);
        ticking += Clock::now() - start;
        orvo_bench_in_tick = false;
        const long long allocated = counting::AllocationCount() - before;
        allocations += allocated;
        allocatingFrames += allocated > 0 ? 1 : 0;
        rollingFrames += busy.Rolling() ? 1 : 0;
        if (busy.loop().time() < loopTime) ++wraps;
        loopTime = busy.loop().time();
    }

    if (!engine::DialogueSystem::Shared().IsShowingResponses())
        state.SkipWithError("the response menu went away while measuring");
    if (busy.loop().state() != engine::PlayState::Playing) state.SkipWithError("the looping timeline stopped");
    const double frames = static_cast<double>(state.iterations());
    const double secondsPerFrame = std::chrono::duration<double>(ticking).count() / frames;
    state.counters["frame_pct_of_16ms"] = 100.0 * secondsPerFrame / kFrameBudgetSeconds;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["rolling_share"] = static_cast<double>(rollingFrames) / frames;
    state.counters["timeline_wraps"] = wraps;
    state.counters["bound_tracks"] = busy.boundTracks();
    state.counters["live_tweens"] = static_cast<double>(engine::TweenRunner::Main().ActiveCount());
}
BENCHMARK(BM_BusyEpisodeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
