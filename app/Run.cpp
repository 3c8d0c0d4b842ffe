// The two front-ends: `orvo play` in a terminal in real time, `orvo autoplay` headless on a simulated clock.
#include "app/Autoplay.h"
#include "app/CursesTerminal.h"
#include "app/GameSession.h"
#include "app/KeyInput.h"
#include "app/Options.h"
#include "app/PlayControls.h"
#include "app/ScreenLayout.h"
#include "app/Signals.h"
#include "app/StatusLine.h"
#include "app/Terminal.h"
#include "app/TextScreen.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/i18n/Localizer.h"
#include "engine/ui/EventSystem.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include <sys/ioctl.h>
#include <unistd.h>

namespace orvo::app {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFrame = std::chrono::microseconds(16667);  // about 60 frames a second
// A frame that took longer (the machine stalled, the process was stopped) counts as this much, so the
// game never takes one giant step.
constexpr float kMaxFrameSeconds = 0.25f;

// The width of the terminal on the standard output; 80 when it does not say.
int TerminalColumns() {
    // Both tests below are needed: the call fails when the output is no terminal, and a terminal
    // may answer with a width of 0, which would give the progress bar a width of -1.
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}


// Turns a StartError into a message on the error output and a null pointer, so both callers test
// the result before using the session. Other exceptions pass through.
std::unique_ptr<GameSession> StartSession(const Options& options) {
    try {
        return std::make_unique<GameSession>(options);
    } catch (const StartError& e) {
        std::fprintf(stderr, "orvo: %s\n", e.what());
        return nullptr;
    }
}

// The frame loop both screens share: input, one frame with the elapsed time, the screen. `Screen`
// provides ReadInput(controls, input), Suspend() and Redraw(first).
template <class Screen>
void RunFrames(GameSession& session, Screen& screen, PlayControls& controls) {
    // Both clocks start at the same moment, so the first frame steps the game by almost nothing.
    Clock::time_point last = Clock::now();
    Clock::time_point next = last;
    bool first = true;
    // The conditions are tested once a frame: a quit read in ReadInput still gets its tick and its
    // redraw before the loop ends.
    while (!controls.quit() && !Signals::StopRequested() && session.StopReason().empty()) {
        if (Signals::TakeSuspendRequest()) {
            // Ctrl-Z: the application goes to the background and comes back when the shell continues it.
            engine::Log::Info("orvo play: suspended");
            // The game is told of the pause before the terminal is given up, and of the return
            // only once Suspend() has come back.
            session.runtime().ApplicationPause(true);
            screen.Suspend();
            session.runtime().ApplicationPause(false);
            engine::Log::Info("orvo play: continued");
            // Restarting the clock keeps the time spent suspended out of the next step, and
            // `first` forces a full redraw, as the shell has used the screen meanwhile.
            last = Clock::now();
            next = last;
            first = true;
        }
        if (Signals::TakeContinued()) first = true;  // stopped from outside: only the screen is lost
        screen.ReadInput();
        const Clock::time_point now = Clock::now();
        // After a stall of 3 seconds the game steps 0.25; the other 2.75 are dropped and not made
        // up later, because `last` moves to now all the same.
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), kMaxFrameSeconds);
        last = now;
        // The order matters: ReadInput may press a chord's key, this tick sees it held, and
        // EndFrame releases it. Releasing before the tick would hide the key from the game.
        session.Tick(dt);
        controls.EndFrame();
        screen.Redraw(first);
        first = false;
        // The deadline advances from the previous deadline, not from now, so the time a frame's
        // work takes is not added to the period: after 5 ms of work the sleep is about 11.7 ms. A
        // deadline already past is moved up to now, so a late loop does not run a burst of short
        // frames to catch up.
        next += kFrame;
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
}

// Both screens call this first in Redraw, so the message stands in the status of the same frame.
// Each link replaces the message before it: of several opened in one frame, the last one stays.
void ShowOpenedLinks(PlayControls& controls) {
    for (const std::string& url : engine::Device::Instance().TakeOpenedUrls()) {
        controls.SetMessage(engine::Localizer::Shared().Format("Play/OpensLink", "The game opens a link: {0}", {url}));
    }
}

// `--list`, and a pipe: the open panels as a numbered list, one screen after another.
class ListScreen {
public:
    // The session, terminal, controls and screen are held by reference and have to outlive this
    // object; RunPlay declares them before it.
    ListScreen(GameSession& session, Terminal& terminal, PlayControls& controls, TextScreen& screen, bool developer)
        : session_(session),
          terminal_(terminal),
          controls_(controls),
          screen_(screen),
          input_(terminal.keysMode() ? KeyInput::Mode::Keys : KeyInput::Mode::Lines, developer) {
        frame_.reserve(4096);
        shown_.reserve(4096);
        status_.reserve(512);
        shownStatus_.reserve(512);
    }

    // A negative count means the end of input and becomes a quit; 0 means nothing is waiting and
    // leaves the game running. At most 256 bytes are handled in one frame.
    void ReadInput() {
        const long count = terminal_.ReadAvailable(buffer_, sizeof buffer_);
        if (count < 0) {
            controls_.Apply({KeyInput::Command::Kind::Quit});  // input has ended: nobody can tap any more
            return;
        }
        // A quit stops the feeding, so bytes typed after it in the same batch are dropped.
        for (long i = 0; i < count && !controls_.quit(); ++i) controls_.Apply(input_.Feed(buffer_[i]));
        if (count > 0) controls_.Apply(input_.Flush());
    }

    void Suspend() { terminal_.Suspend(); }

    // Two tests spare the terminal needless output. The first skips rendering while neither the
    // controls nor the status changed; the second skips showing a text that came out the same.
    // `force` passes both, for when the terminal has lost what it showed.
    void Redraw(bool force) {
        ShowOpenedLinks(controls_);
        const bool screenChanged = screen_.Update(engine::EventSystem::Main());
        BuildStatus();
        if (!force && !screenChanged && status_ == shownStatus_) return;
        // After the swap shownStatus_ holds the new status, which is why Render is given that one.
        // The old text in status_ is cleared by the next BuildStatus.
        std::swap(status_, shownStatus_);
        screen_.Render(shownStatus_, frame_);
        if (!force && frame_ == shown_) return;
        terminal_.Show(frame_);
        // shown_ now holds what the terminal displays, and the previous buffer serves the next
        // frame.
        std::swap(frame_, shown_);
    }

private:
    // Empty parts are skipped, so they leave no blank lines. The typed but unfinished input ends
    // the status, so a single new digit already makes it differ from shownStatus_ and brings a
    // redraw.
    void BuildStatus() {
        status_.clear();
        // The list has no drawn tutorial pointer to look up, so the hint number is 0, the value
        // HintNumber uses for none.
        line_.Update(0, session_.StartUpNote());
        for (const std::string* part : {&line_.wallet(), &line_.stage(), &line_.notices(), &controls_.message()}) {
            if (part->empty()) continue;
            status_ += *part;
            status_ += '\n';
        }
        const engine::Localizer& texts = engine::Localizer::Shared();
        status_ += input_.mode() == KeyInput::Mode::Keys
                       ? texts.TranslateOr("Play/PromptKeys", "Type a button number and Enter to tap it; q quits.")
                       : texts.TranslateOr("Play/PromptLines", "One button number per line taps it; q quits.");
        status_ += "\n> ";
        status_ += input_.Pending();
    }

    GameSession& session_;
    Terminal& terminal_;
    PlayControls& controls_;
    TextScreen& screen_;
    KeyInput input_;
    StatusLine line_;
    std::string status_;
    std::string shownStatus_;
    std::string frame_;
    std::string shown_;
    char buffer_[256];
};

// The game drawn as it is laid out, with curses.
class CursesScreen {
public:
    CursesScreen(GameSession& session, CursesTerminal& terminal, PlayControls& controls, TextScreen& screen,
                 bool developer)
        : session_(session),
          terminal_(terminal),
          controls_(controls),
          screen_(screen),
          input_(KeyInput::Mode::Keys, developer) {
        scratch_.reserve(256);
    }

    // Takes every waiting event in one frame, so a burst of keys or clicks does not lag behind by
    // a frame each. A quit returns at once, leaving later events unread.
    void ReadInput() {
        bool any = false;
        for (CursesTerminal::Event event = terminal_.Next(); event.kind != CursesTerminal::Event::Kind::None;
             event = terminal_.Next()) {
            any = true;
            switch (event.kind) {
                case CursesTerminal::Event::Kind::Byte:
                    controls_.Apply(input_.Feed(event.byte));
                    break;
                case CursesTerminal::Event::Kind::Mouse:
                    Click(event);
                    break;
                case CursesTerminal::Event::Kind::Arrow:
                    controls_.Apply({ArrowCommand(event.arrow)});
                    break;
                // Only noted here; the new size is read and applied in Redraw, once for however
                // many resize events came.
                case CursesTerminal::Event::Kind::Resize:
                    resized_ = true;
                    break;
                case CursesTerminal::Event::Kind::None:
                    break;
            }
            if (controls_.quit()) return;
        }
        if (any) controls_.Apply(input_.Flush());
    }

    void Suspend() { terminal_.Suspend(); }

    // Each step needs the one before: the grid takes the terminal's size, screen_ is brought up to
    // date for the layout to draw from, and the status asks the drawn layout for its hint. The
    // finished grid is then compared with the one on the terminal.
    void Redraw(bool force) {
        ShowOpenedLinks(controls_);
        const int columns = terminal_.columns();
        const int rows = terminal_.rows();
        if (columns != grid_.columns() || rows != grid_.rows()) {
            grid_.Resize(columns, rows);
            force = true;
        }
        // A terminal resized and put back between two frames has the same size as before, so the
        // comparison above misses it, though its contents may be disturbed.
        if (resized_) {
            resized_ = false;
            force = true;
        }
        screen_.Update(engine::EventSystem::Main());
        int cursorColumn = 0;
        const int promptRow = rows - 1;
        // Too small a terminal gets a notice in place of the game, but the prompt is still drawn,
        // so the player sees what is typed.
        if (!ScreenLayout::Fits(columns, rows)) {
            grid_.Clear();
            scratch_.clear();
            ScreenLayout::AppendTooSmall(scratch_, columns, rows);
            WriteWrapped(scratch_, 0);
            cursorColumn = WritePrompt(promptRow);
        } else {
            // playRows is both the number of rows the game gets and the index of the first status
            // row.
            const int playRows = rows - ScreenLayout::kStatusRows;
            layout_.Draw(engine::EventSystem::Main(), screen_, grid_, playRows, terminal_.colours());
            line_.Update(HintNumber(playRows), session_.StartUpNote());
            WriteStatus(playRows);
            cursorColumn = WritePrompt(promptRow);
        }
        if (!force && grid_ == shown_) return;
        terminal_.Show(grid_, cursorColumn, promptRow);
        // After the swap shown_ becomes the grid to draw in, so it is brought to the new size
        // first. This happens only on the frame after a resize, when the two differ.
        if (shown_.columns() != grid_.columns() || shown_.rows() != grid_.rows()) shown_.Resize(columns, rows);
        std::swap(grid_, shown_);
        // The next frame draws into the other grid, which must have this size too.
        if (grid_.columns() != columns || grid_.rows() != rows) grid_.Resize(columns, rows);
    }

private:
    static KeyInput::Command::Kind ArrowCommand(CursesTerminal::Arrow arrow) {
        switch (arrow) {
            case CursesTerminal::Arrow::Left: return KeyInput::Command::Kind::Left;
            case CursesTerminal::Arrow::Right: return KeyInput::Command::Kind::Right;
            case CursesTerminal::Arrow::Up: return KeyInput::Command::Kind::Up;
            case CursesTerminal::Arrow::Down: return KeyInput::Command::Kind::Down;
        }
        return KeyInput::Command::Kind::None;
    }

    // Uses the size of the grid, which is the size last drawn, so a click is matched to the
    // picture the player saw even if the terminal has just changed.
    void Click(const CursesTerminal::Event& event) {
        const int rows = grid_.rows();
        const int playRows = rows - ScreenLayout::kStatusRows;
        if (!ScreenLayout::Fits(grid_.columns(), rows)) return;
        if (event.row < 0 || event.row >= playRows || event.column < 0 || event.column >= grid_.columns()) {
            // A release alone is passed over, so a press and a release outside the game arriving
            // as two events are answered once.
            if (event.pressed || event.wheel != 0) controls_.MissedScreen();
            return;
        }
        // Scaled by playRows, not by all the rows, because the game's screen fills only the part
        // above the status. HintNumber converts its cell in the same way.
        const engine::Vec2 point = ScreenLayout::CellCentre(event.column, event.row, grid_.columns(), playRows);
        if (event.wheel != 0) {
            controls_.Wheel(point, event.wheel < 0);
            return;
        }
        controls_.Pointer(point, event.pressed, event.released);
    }

    // The numbered control under the tutorial's pointer; 0 when none.
    int HintNumber(int playRows) const {
        int column = 0, row = 0;
        // Goes from the hint's cell to the button a tap there would reach, then looks for that
        // button in the numbering. Numbers start at 1, which leaves 0 free for none.
        if (!layout_.HintCell(column, row)) return 0;
        const engine::Button* target = engine::EventSystem::Main().ButtonReachedAt(
            ScreenLayout::CellCentre(column, row, grid_.columns(), playRows));
        for (int n = 1; n <= screen_.ButtonCount(); ++n) {
            if (screen_.Button(n)->button.Get() == target) return n;
        }
        return 0;
    }

    void WriteStatus(int playRows) {
        const int columns = grid_.columns();
        // The rule is laid across the whole row first; the wallet and stage texts are then written
        // over it, so it shows only in the gaps.
        for (int c = 0; c < columns; ++c) grid_.Write(c, playRows, "─", c + 1);
        int column = grid_.Write(0, playRows, line_.wallet(), columns, kBold);
        if (!line_.stage().empty()) {
            const int stageWidth = ScreenGrid::Width(line_.stage());
            // Right-aligned, but at least 3 columns after the wallet. In 80 columns a stage 20
            // wide starts at column 60; if the wallet ends at 65, it starts at 68 and has 12
            // columns left.
            grid_.Write(std::max(column + 3, columns - stageWidth), playRows, line_.stage(), columns);
        }
        grid_.Write(0, playRows + 1, line_.notices(), columns, kBold);
        grid_.Write(0, playRows + 2, controls_.message(), columns);
    }

    // Returns the column after the typed input, where the cursor is put. The help appears only if
    // more than 12 columns remain beside it: a help 60 wide needs at least 73. The input is
    // written after it, so long typing covers the help and stays visible.
    int WritePrompt(int row) {
        const int columns = grid_.columns();
        const std::string_view help = ScreenLayout::KeysHelp();
        const int helpWidth = ScreenGrid::Width(help);
        if (helpWidth + 12 < columns) grid_.Write(columns - helpWidth, row, help, columns);
        int column = grid_.Write(0, row, "> ", columns);
        return grid_.Write(column, row, input_.Pending(), columns);
    }

    // Cuts the text into pieces of one row each: 45 bytes in 20 columns give 20, 20 and 5. It
    // stops before the last row, which is the prompt's, and drops what does not fit.
    void WriteWrapped(std::string_view text, int row) {
        const int columns = std::max(grid_.columns(), 1);
        while (!text.empty() && row < grid_.rows() - 1) {
            std::size_t take = std::min<std::size_t>(text.size(), static_cast<std::size_t>(columns));
            grid_.Write(0, row++, text.substr(0, take), columns);
            text.remove_prefix(take);
        }
    }

    GameSession& session_;
    CursesTerminal& terminal_;
    PlayControls& controls_;
    TextScreen& screen_;
    KeyInput input_;
    ScreenLayout layout_;
    StatusLine line_;
    // The grid being drawn. Redraw swaps it with shown_, the grid last sent to the terminal, to
    // tell whether anything changed.
    ScreenGrid grid_;
    ScreenGrid shown_;
    std::string scratch_;
    bool resized_ = false;
};

}  // namespace

// Returns a failure when the session cannot start or stops for a reason of its own, 128 plus the
// number after a signal, and otherwise whether the last save succeeded.
int RunPlay(Options options, bool list) {
    ResolveDefaults(options);
    std::unique_ptr<GameSession> session = StartSession(options);
    if (!session) return EXIT_FAILURE;
    // Before the terminal switches screens, so that it stays readable when the game ends; the status
    // line shows it meanwhile.
    if (const std::string report = session->DamageReport(); !report.empty()) std::fprintf(stderr, "%s", report.c_str());
    // A pipe on either side cannot hold a drawn screen: it gets the list.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) list = true;
    TextScreen screen;
    PlayControls controls(screen);
    if (list) {
        Terminal terminal;
        ListScreen frames(*session, terminal, controls, screen, options.developer);
        RunFrames(*session, frames, controls);
    } else {
        // Lives only in this block, so it is destroyed, and the terminal given back, before the
        // messages below are printed.
        CursesTerminal terminal;
        CursesScreen frames(*session, terminal, controls, screen, options.developer);
        RunFrames(*session, frames, controls);
    }
    if (const std::string_view reason = session->StopReason(); !reason.empty()) {
        // The terminal is the player's again: say why the game ended, as a failed start does.
        std::fprintf(stderr, "orvo: %.*s\n", static_cast<int>(reason.size()), reason.data());
        return EXIT_FAILURE;
    }
    const int signal = Signals::StopSignal();
    engine::Log::Info(signal != 0 ? "orvo play: stopped by a signal" : "orvo play: quit");
    // Nothing new is saved here (the game saves at its own checkpoints), but a checkpoint that could not
    // be written is tried once more.
    const bool saved = session->FinishSaving();
    if (const std::string failure = session->SaveFailure(); !failure.empty()) {
        std::fprintf(stderr, "orvo: the game could not be saved: %s\n", failure.c_str());
    }
    // The shell's convention for a program ended by a signal: SIGTERM, 15, gives 143. It takes
    // precedence over a failed save, which has been reported above by then.
    if (signal != 0) return 128 + signal;
    return saved ? EXIT_SUCCESS : EXIT_FAILURE;
}

// Plays the game headless by the robot finger; 0 when every episode ended normally.
int RunAutoplay(Options options, int episodes, ChoicePolicy choice, bool home, const std::string& drama) {
    ResolveDefaults(options);
    // A seed of 0 asks for one from the clock. It is chosen before the session starts, so that the
    // session and the autoplay settings work from the same number.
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
    settings.home = home;
    settings.drama = drama;
    settings.seed = options.seed;
    // On a terminal a progress bar stands on the last line, redrawn at most ten times a second, with
    // each finished episode's line printed above it; elsewhere (a pipe, a file) only the plain lines.
    const bool terminal = isatty(STDOUT_FILENO) == 1;
    AutoplayProgress latest;
    Clock::time_point nextBar = Clock::now();
    // Goes back to the first column and erases the line, so a shorter bar leaves no remains of a
    // longer one. One column less than the width, 79 of 80, keeps the bar from wrapping. The flush
    // is needed as no newline follows.
    const auto drawBar = [&] {
        std::printf("\r\x1b[K%s", FormatProgressBar(latest, TerminalColumns() - 1).c_str());
        std::fflush(stdout);
    };
    // Wipes the bar, prints the line in its place and draws the bar again below, without waiting
    // for the ten-a-second limit.
    const auto printLine = [&](const std::string& line) {
        if (terminal) std::printf("\r\x1b[K");
        std::printf("%s\n", line.c_str());
        if (terminal) drawBar();
        std::fflush(stdout);
    };
    const auto showBar = [&](const AutoplayProgress& progress) {
        // Stored even when the drawing is skipped, so the next bar, including one redrawn by
        // printLine, shows the newest progress.
        latest = progress;
        const Clock::time_point now = Clock::now();
        if (now < nextBar) return;
        nextBar = now + std::chrono::milliseconds(100);
        drawBar();
    };
    const AutoplaySummary summary = terminal ? RunAutoplaySession(*session, settings, printLine, showBar)
                                             : RunAutoplaySession(*session, settings, printLine);
    // Removes the last bar, so the summary starts on an empty line.
    if (terminal) std::printf("\r\x1b[K");
    const std::string text = FormatSummary(summary);
    std::printf("%s", text.c_str());
    if (!summary.saveFailure.empty()) engine::Log::Error("orvo autoplay: " + summary.saveFailure);
    return summary.finished && summary.saveFailure.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace orvo::app
