// The two front-ends: `orvo play` in a terminal in real time, `orvo autoplay` headless on a simulated clock.
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "app/KeyInput.h"
#include "app/Options.h"
#include "app/Terminal.h"
#include "app/TextScreen.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/EventSystem.h"
#include "game/core/boot/InitLoadingPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace orvo::app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFrame = std::chrono::microseconds(16667);  // about 60 frames a second
// A frame that took longer (the machine stalled, the process was stopped) counts as this much, so the
// game never takes one giant step.
constexpr float kMaxFrameSeconds = 0.25f;

std::unique_ptr<GameSession> StartSession(const Options& options) {
    try {
        return std::make_unique<GameSession>(options);
    } catch (const StartError& e) {
        std::fprintf(stderr, "orvo: %s\n", e.what());
        return nullptr;
    }
}

// The real-time loop of `orvo play`: input, one frame with the elapsed time, the screen when it changed.
class PlayLoop {
public:
    PlayLoop(GameSession& session, Terminal& terminal)
        : session_(session),
          terminal_(terminal),
          input_(terminal.keysMode() ? KeyInput::Mode::Keys : KeyInput::Mode::Lines) {
        frame_.reserve(4096);
        shown_.reserve(4096);
        status_.reserve(512);
        shownStatus_.reserve(512);
    }

    void Run() {
        Clock::time_point last = Clock::now();
        Clock::time_point next = last;
        bool first = true;
        while (!quit_ && !Terminal::StopRequested()) {
            ReadInput();
            const Clock::time_point now = Clock::now();
            const float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameSeconds);
            last = now;
            session_.Tick(dt);
            ShowOpenedLinks();
            Redraw(first);
            first = false;
            next += kFrame;
            if (next < now) next = now;
            std::this_thread::sleep_until(next);
        }
    }

private:
    void ReadInput() {
        const long count = terminal_.ReadAvailable(buffer_, sizeof buffer_);
        if (count < 0) {
            quit_ = true;  // input has ended: nobody can tap any more
            return;
        }
        for (long i = 0; i < count && !quit_; ++i) Apply(input_.Feed(buffer_[i]));
    }

    void Apply(const KeyInput::Command& command) {
        switch (command.kind) {
            case KeyInput::Command::Kind::None:
                break;
            case KeyInput::Command::Kind::Quit:
                quit_ = true;
                break;
            case KeyInput::Command::Kind::Unknown:
                message_ = "Type a button number, or q to quit.";
                break;
            case KeyInput::Command::Kind::Tap:
                TapButton(command.number);
                break;
        }
    }

    // Taps the numbered button of the screen the player sees, through the event system's hit test.
    void TapButton(int number) {
        const auto tap = screen_.Button(number);
        if (!tap) {
            message_ = fmt::format("There is no button {} on the screen.", number);
            return;
        }
        message_ = fmt::format("Tapped [{}] {}", number, screen_.ButtonLabel(number));
        engine::Log::Info(message_);
        engine::EventSystem::Main().Tap(tap->screenPoint);
    }

    void ShowOpenedLinks() {
        for (const std::string& url : engine::Device::Instance().TakeOpenedUrls()) {
            message_ = "The game opens a link: " + url;
        }
    }

    void BuildStatus() {
        status_.clear();
        if (const std::optional<engine::AdShowing> ad = engine::AdMediation::Instance().CurrentShow()) {
            status_ += fmt::format("[{} playing, {:.0f} s left; the game waits behind it]\n",
                                   ad->format == engine::AdFormat::RewardedVideo ? "Rewarded video" : "Ad",
                                   std::ceil(ad->secondsLeft));
        }
        if (const std::string_view note = session_.StartUpNote(); !note.empty()) {
            status_ += note;
            status_ += '\n';
        }
        // What the game must tell the player: a save that failed, a damaged record, ...
        TextScreen::AppendNotices(status_);
        if (!message_.empty()) {
            status_ += message_;
            status_ += '\n';
        }
        status_ += input_.mode() == KeyInput::Mode::Keys ? "Type a button number and Enter to tap it; q quits."
                                                         : "One button number per line taps it; q quits.";
        status_ += "\n> ";
        status_ += input_.Pending();
    }

    void Redraw(bool force) {
        const bool screenChanged = screen_.Update(engine::EventSystem::Main());
        BuildStatus();
        if (!force && !screenChanged && status_ == shownStatus_) return;
        std::swap(status_, shownStatus_);
        screen_.Render(shownStatus_, frame_);
        if (!force && frame_ == shown_) return;
        terminal_.Show(frame_);
        std::swap(frame_, shown_);
    }

    GameSession& session_;
    Terminal& terminal_;
    KeyInput input_;
    TextScreen screen_;
    std::string message_;  // the answer to the last input
    std::string status_;
    std::string shownStatus_;
    std::string frame_;
    std::string shown_;
    char buffer_[256];
    bool quit_ = false;
};

}  // namespace

int RunPlay(Options options) {
    ResolveDefaults(options);
    std::unique_ptr<GameSession> session = StartSession(options);
    if (!session) return EXIT_FAILURE;
    // Before the terminal switches screens, so that it stays readable when the game ends; the status
    // line shows it meanwhile.
    if (const std::string report = session->DamageReport(); !report.empty()) std::fprintf(stderr, "%s", report.c_str());
    int signal = 0;
    {
        Terminal terminal;
        PlayLoop(*session, terminal).Run();
        signal = Terminal::StopSignal();
    }
    engine::Log::Info(signal != 0 ? "orvo play: stopped by a signal" : "orvo play: quit");
    // Nothing new is saved here (the game saves at its own checkpoints), but a checkpoint that could not
    // be written is tried once more.
    const bool saved = session->FinishSaving();
    if (const std::string failure = session->SaveFailure(); !failure.empty()) {
        std::fprintf(stderr, "orvo: the game could not be saved: %s\n", failure.c_str());
    }
    if (signal != 0) return 128 + signal;
    return saved ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Plays the game headless by the robot finger; 0 when every episode ended normally.
int RunAutoplay(Options options, int episodes, ChoicePolicy choice) {
    ResolveDefaults(options);
    if (options.seed == 0) options.seed = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
    std::unique_ptr<GameSession> session = StartSession(options);
    if (!session) return EXIT_FAILURE;
    if (const std::string report = session->DamageReport(); !report.empty()) {
        std::printf("%s", report.c_str());
        std::fflush(stdout);
    }
    AutoplaySettings settings;
    settings.episodes = episodes;
    settings.choice = choice;
    settings.seed = options.seed;
    const AutoplaySummary summary = RunAutoplaySession(*session, settings, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    const std::string text = FormatSummary(summary);
    std::printf("%s", text.c_str());
    if (!summary.saveFailure.empty()) engine::Log::Error("orvo autoplay: " + summary.saveFailure);
    return summary.finished && summary.saveFailure.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace orvo::app
