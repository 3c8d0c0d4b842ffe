/*
 * Plays the game with a seeded random finger and stops at the first broken rule. RunMonkey
 * prepares the seed and the data folder, opens a session and prints the report; RunMonkeySession
 * hands that session to a MonkeyRun, whose loop makes one tap, runs the frames of a random pause
 * and then checks the state. The checks answer with a text, and an empty one means that the rule
 * holds. The counts gather in one summary, which FormatMonkeySummary turns into the printed
 * report. Simulated time moves on only with the frames ticked between taps.
 */
#include "app/Monkey.h"

#include "app/ScreenButtons.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/AdMediation.h"
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/data/DataManager.h"

#include <fmt/format.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace orvo::app {
namespace {

// A finger's pauses between taps, in simulated seconds: mostly quick, sometimes a read, now and then a
// long wait (an ad, a scene to its end).
struct Pause {
    // The part of all pauses drawn from this range; the shares of the table add up to 1.
    float share;
    float from, to;
};
// DrawPause walks this table in order, so a new row must take its share from the others. As it
// stands, 80 pauses in 100 last 0.1 to 1 second, 15 last 1 to 4 and 5 last 4 to 20.
constexpr Pause kPauses[] = {{0.80f, 0.1f, 1.0f}, {0.15f, 1.0f, 4.0f}, {0.05f, 4.0f, 20.0f}};
// The share of taps aimed at a button the screen offers (besides the wallet bar and the pause button);
// the others land anywhere.
constexpr float kAimedShare = 0.2f;

// Names the first currency below zero, or returns an empty text; a count of exactly zero is fine.
// `where` is only the word the message uses for the record at hand, "player's" or "stored".
std::string WalletFault(const PlayerData& player, std::string_view where) {
    const std::pair<const char*, int> counts[] = {
        {"stars", player.starCount}, {"cash", player.cashCount}, {"gems", player.gemCount}};
    for (const auto& [currency, count] : counts) {
        if (count < 0) return fmt::format("the {} wallet holds {} {}", where, count, currency);
    }
    return {};
}

// Level 1 is the lowest allowed, so a drama at level 0 is already a fault. A player with no drama
// schedule passes.
std::string LevelFault(const PlayerData& player, std::string_view where) {
    for (const DramaSchedule& drama : player.dramaSchedule) {
        if (drama.dramaLevel < 1) {
            return fmt::format("the {} progress of {} is at drama level {}", where, drama.dramaName, drama.dramaLevel);
        }
    }
    return {};
}

// A timeline that moves the story on by itself (while the game clock runs): playing, live, not a loop,
// not held at its end.
bool RunsOnItsOwn(const engine::PlayableDirector& director) {
    return director.state() == engine::PlayState::Playing && director.isLive() &&
           director.wrapMode != engine::WrapMode::Loop && director.time() < director.duration;
}

// One run over one session. It keeps references to the session and the settings, so both must
// outlive it, and Run() is meant to be called once because its result is moved out.
class MonkeyRun {
public:
    MonkeyRun(GameSession& session, const MonkeySettings& settings)
        : session_(session), settings_(settings), random_(settings.seed), events_(engine::EventSystem::Main()) {
        panels_.reserve(16);
    }

    MonkeySummary Run() {
        try {
            // The order inside the loop matters: afterTap comes before the frames, so whatever it
            // changes is played through and then seen by Check() for the same tap. With zero taps
            // the loop is skipped and the run passes.
            for (int tap = 1; tap <= settings_.taps; ++tap) {
                TapOnce();
                if (settings_.afterTap) settings_.afterTap(tap);
                Wait(DrawPause());
                if (std::string fault = Check(); !fault.empty()) {
                    summary_.failure = fmt::format("after tap {} on {}: {}", tap, ScreenName(), fault);
                    return Finish();
                }
            }
            summary_.passed = true;
        } catch (const std::exception& e) {
            // Uses summary_.taps because the loop's own counter is out of scope here. TapOnce
            // raises that count before it touches the game, so the number is that of the tap
            // during which, or after which, the exception came.
            summary_.failure =
                fmt::format("after tap {} on {}: the game threw: {}", summary_.taps, ScreenName(), e.what());
        }
        return Finish();
    }

private:
    // Both endings of Run() pass through here, so the simulated time is filled in for a failed run
    // too.
    MonkeySummary Finish() {
        summary_.simulatedSeconds = now_;
        return std::move(summary_);
    }

    // Picks a row by taking each share off the draw until the rest fits. A draw of 0.9 is over
    // 0.80, leaves about 0.1, which fits the 0.15 of the second row, and so gives a pause of 1 to
    // 4 seconds.
    double DrawPause() {
        float draw = random_.Value();
        for (const Pause& pause : kPauses) {
            if (draw <= pause.share) return random_.Range(pause.from, pause.to);
            draw -= pause.share;
        }
        // Reached only when rounding in the subtractions leaves a sliver after the last row; the
        // shortest pause stands in.
        return kPauses[0].from;
    }

    // Runs whole frames until the pause is covered, so the last one may overshoot it: at 30 frames
    // a second a pause of 0.5 seconds takes 15 ticks. The frame length must be above zero or the
    // loop would not end.
    void Wait(double seconds) {
        const double step = settings_.frameSeconds;
        for (double waited = 0; waited < seconds; waited += step) {
            session_.Tick(settings_.frameSeconds);
            now_ += step;
        }
    }

    // ---- the finger -----------------------------------------------------------------------------

    void TapOnce() {
        // Counts the tap under the screen it is made on, before it can change anything.
        ++summary_.screens[ScreenName()];
        ++summary_.taps;
        const engine::Vec2 screen = engine::Canvas::ScreenSize();
        // The random point is drawn even if an aimed one replaces it below. The number and order
        // of draws decide the rest of the run, so changing either gives another run for the same
        // seed.
        engine::Vec2 point{random_.Range(0.0f, screen.x), random_.Range(0.0f, screen.y)};
        if (random_.Value() < kAimedShare) {
            screen_.Collect(events_, ScreenButtons::Leave::StandingControls);
            const std::vector<engine::ClickableButton>& offered = screen_.buttons();
            if (!offered.empty()) {
                // The index relies on the whole-number form of Range leaving out its upper bound:
                // with 3 buttons it must give 0, 1 or 2.
                point = offered[static_cast<std::size_t>(random_.Range(0, static_cast<int>(offered.size())))].screenPoint;
                ++summary_.aimedTaps;
            }
        }
        // A full-screen ad covers the game, as on the phone: the finger taps the ad, not what is under it.
        if (engine::AdMediation::Instance().CurrentShow()) {
            ++summary_.adTaps;
            return;
        }
        // Has to come before the tap, since the click may close the panel or remove the button
        // whose names are read here.
        NoteButtonAt(point);
        events_.Tap(point);
    }

    // Counts the button a tap at `point` is about to click, by its panel and name.
    void NoteButtonAt(engine::Vec2 point) {
        engine::EventSystem::RaycastResult hit;
        if (!events_.Raycast(point, hit)) return;
        const engine::Button* button = events_.ButtonReachedAt(point);
        // A tap on a disabled button clicks nothing, so it is left out of buttonTaps and ends up
        // among the taps that hit none.
        if (button == nullptr || !button->IsInteractable()) return;
        const engine::Object* panel = PanelOf(button->object(), hit.canvas->object());
        // The key takes the name of the panel around the button; where PanelOf finds none, the
        // name of the canvas that was hit serves instead.
        ++summary_.buttonTaps;
        ++summary_.buttons[fmt::format("{}: {}", panel != nullptr ? panel->name() : hit.canvas->object().name(),
                                       button->object().name())];
    }

    // "Episode: GameSettingsPanel, Dialogue UI": the scene, then the panels that show something, top
    // layer first.
    const std::string& ScreenName() {
        // The text is built in a member and returned by reference, so the next call overwrites it;
        // a caller that wants to keep it must copy it. With no panel showing, the result reads
        // like "Episode: nothing shown".
        screenName_ = session_.runtime().scenes().activeScene().name();
        screenName_ += ':';
        screen_.VisiblePanels(events_, panels_);
        for (std::size_t i = 0; i < panels_.size(); ++i) {
            screenName_ += i == 0 ? " " : ", ";
            screenName_ += panels_[i]->name();
        }
        if (panels_.empty()) screenName_ += " nothing shown";
        return screenName_;
    }

    // ---- the checks -----------------------------------------------------------------------------

    std::string Check() {
        // The cheap look at the live player comes first, then the stored texts, then the test for
        // a dead end. The first fault found is the one reported.
        const PlayerData& player = DataManager::_playerData;
        if (std::string fault = WalletFault(player, "player's"); !fault.empty()) return fault;
        if (std::string fault = LevelFault(player, "player's"); !fault.empty()) return fault;
        if (std::string fault = StoredRecords(); !fault.empty()) return fault;
        return Stuck();
    }

    // A record's stored text is read again only when it changed since the last check.
    template <class T>
    std::string StoredRecord(std::string& last, T& record, bool& fresh) {
        // `fresh` tells the caller whether `record` was filled by this call. A missing, empty or
        // unchanged text leaves it false and is not a fault.
        fresh = false;
        const std::string key(RecordKey<T>::value);
        std::optional<std::string> text = engine::Prefs::Store().GetString(key);
        if (!text || text->empty() || *text == last) return {};
        // The text is remembered before it is parsed, and the parser reads the remembered copy
        // because `text` has been moved from.
        last = std::move(*text);
        try {
            engine::json::FromText(last, record);
        } catch (const engine::json::JsonError& e) {
            return fmt::format("the stored {} does not parse: {}", key, e.what());
        }
        fresh = true;
        return {};
    }

    std::string StoredRecords() {
        bool fresh = false;
        AdData ad;
        if (std::string fault = StoredRecord(storedAd_, ad, fresh); !fault.empty()) return fault;
        GameData game;
        if (std::string fault = StoredRecord(storedGame_, game, fresh); !fault.empty()) return fault;
        PlayerData player;
        if (std::string fault = StoredRecord(storedPlayer_, player, fresh); !fault.empty()) return fault;
        // Each call above resets `fresh`, so here it speaks of the player record alone. The ad and
        // game records only have to parse; the player's must also pass the wallet and level
        // checks.
        if (!fresh) return {};
        if (std::string fault = WalletFault(player, "stored"); !fault.empty()) return fault;
        return LevelFault(player, "stored");
    }

    bool SomethingRuns() {
        if (engine::AdMediation::Instance().CurrentShow()) return true;
        if (session_.runtime().routines().runningCount() > 0) return true;
        // Ads and routines are asked about before this line because they count as running even
        // while the game clock stands still; timelines do not.
        if (session_.runtime().time().timeScale() <= 0) return false;  // every timeline is frozen
        const std::vector<engine::PlayableDirector*> directors = engine::Object::FindAllOfType<engine::PlayableDirector>();
        return std::any_of(directors.begin(), directors.end(),
                           [](const engine::PlayableDirector* director) { return RunsOnItsOwn(*director); });
    }

    // Measures how long the game has offered nothing, looking only once after each tap's pause. If
    // it was last alive at 100 seconds, a check at 160 still passes, since the gap must be over
    // 60, and one at 161 fails.
    std::string Stuck() {
        if (SomethingRuns() || screen_.AnyControl(events_)) {
            lastAlive_ = now_;
            return {};
        }
        if (now_ - lastAlive_ <= MonkeySettings::kStuckSeconds) return {};
        return fmt::format("for {:.0f} simulated seconds nothing could be tapped (besides the wallet bar and the "
                           "pause button) and nothing ran (no timeline, ad or routine)",
                           now_ - lastAlive_);
    }

    GameSession& session_;
    const MonkeySettings& settings_;
    // The finger's own source, apart from the session's, so the game's draws do not shift the
    // taps.
    engine::Random random_;
    engine::EventSystem& events_;
    ScreenButtons screen_;
    std::vector<const engine::Object*> panels_;
    std::string screenName_;
    std::string storedAd_, storedGame_, storedPlayer_;  // the texts last checked
    MonkeySummary summary_;
    // Simulated seconds so far, the sum of the frames ticked by Wait().
    double now_ = 0;
    // The value of now_ at the last check that found something running or a control to tap.
    double lastAlive_ = 0;
};

void AppendCounts(std::string& out, const std::map<std::string, int>& counts) {
    // The views point into the keys of `counts`, which stays untouched while they are used.
    std::vector<std::pair<std::string_view, int>> sorted(counts.begin(), counts.end());
    // The map hands over its entries in name order and a stable sort keeps that order among equal
    // counts: a 2, b 5, c 2 prints as b, a, c.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [name, count] : sorted) out += fmt::format("    {:>6}  {}\n", count, name);
}

}  // namespace

MonkeySummary RunMonkeySession(GameSession& session, const MonkeySettings& settings) {
    return MonkeyRun(session, settings).Run();
}

std::string FormatMonkeySummary(const MonkeySummary& summary, std::uint64_t seed) {
    std::string out = fmt::format("orvo monkey: seed {}, {} tap(s) in {:.0f} simulated seconds\n", seed,
                                  summary.taps, summary.simulatedSeconds);
    // A tap on an ad returns before any button is noted, so no tap is in both counts and the rest
    // can be had by subtraction: 1000 taps with 300 clicks and 50 on ads leave 650 that hit none.
    out += fmt::format("  {} tap(s) clicked a button ({} aimed at one the screen offered), {} landed on a "
                       "full-screen ad, {} hit none\n",
                       summary.buttonTaps, summary.aimedTaps, summary.adTaps,
                       summary.taps - summary.buttonTaps - summary.adTaps);
    out += fmt::format("  screens reached ({}), with the taps made on each:\n", summary.screens.size());
    AppendCounts(out, summary.screens);
    out += fmt::format("  buttons tapped ({}), with their clicks:\n", summary.buttons.size());
    AppendCounts(out, summary.buttons);
    out += summary.passed ? "  every check held after every tap\n" : "  stopped " + summary.failure + "\n";
    return out;
}

int RunMonkey(Options options, int taps) {
    // The seed is settled here instead of being left at 0, so that the session and the finger
    // share one number and the report can name it for a repeat.
    if (options.seed == 0) {
        options.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    // The player's saved game is no place for random taps: without a folder the run gets its own.
    const bool temporary = options.dataDir.empty();
    if (temporary) {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "orvo-monkey-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer; afterwards `pattern` holds the real folder name.
        if (ec || ::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "orvo: no temporary data folder can be made for the monkey; give one with --data-dir\n");
            return EXIT_FAILURE;
        }
        options.dataDir = pattern;
    }
    // Must follow the choice of the temporary folder: an empty dataDir would be filled here with
    // the player's usual one.
    ResolveDefaults(options);
    MonkeySummary summary;
    {
        // The block ends the session before the folder is dealt with below, so nothing of the game
        // is still open in it when it is removed.
        std::unique_ptr<GameSession> session;
        try {
            session = std::make_unique<GameSession>(options);
        } catch (const StartError& e) {
            std::fprintf(stderr, "orvo: %s\n", e.what());
            return EXIT_FAILURE;
        }
        MonkeySettings settings;
        settings.taps = taps;
        settings.seed = options.seed;
        summary = RunMonkeySession(*session, settings);
    }
    std::string text = FormatMonkeySummary(summary, options.seed);
    // Only a folder made here is ever removed, and only after a pass. A failed run names its
    // folder whether it was made here or given by the caller.
    if (temporary && summary.passed) {
        std::error_code ec;
        std::filesystem::remove_all(options.dataDir, ec);
    } else if (!summary.passed) {
        text += "  the data folder (saved game, orvo.log) is " + options.dataDir + "\n";
    }
    std::printf("%s", text.c_str());
    return summary.passed ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace orvo::app
