#pragma once
// `orvo monkey`: the game headless on a simulated clock under a finger that taps anywhere.
//
// The finger taps random screen points through the event system, waiting a random stretch of simulated
// time between taps; while a full-screen ad is up the tap lands on the ad and the game under it gets
// nothing, as on the phone. Now and then it aims instead at a random button a tap can reach besides the wallet
// bar and the pause button (random points find those two often enough; aimed taps that paused and
// restarted the episode would keep the finger in its first scenes). After every tap
// and the frames that follow it, the run checks what must always hold:
//   - no currency of the wallet (stars, cash, gems) is below zero, in play or in the stored record;
//   - no drama's level is below one, in play or in the stored record;
//   - each stored record (AdData, GameData, PlayerData) parses;
//   - the game is never left for more than kStuckSeconds of simulated time with nothing a tap can move
//     on (a button besides the wallet bar and the pause button) and nothing running on its own (a
//     timeline that is not a loop while the game clock runs, an ad, a routine). Simulated time is frame
//     time: it goes on while the game is paused.
// The first check that fails stops the run, naming the tap and the screen. The same seed on a fresh
// data folder gives the same run: the finger draws from its own random source, the game from the
// session's.
#include "app/GameSession.h"
#include "app/Options.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace orvo::app {

struct MonkeySettings {
    static constexpr double kStuckSeconds = 60;
    int taps = 1000;
    std::uint64_t seed = 1;
    float frameSeconds = 1.0f / 30.0f;  // the simulated frame
    // Called after each tap (1-based), before the frames that follow it; tests break the game here.
    std::function<void(int tap)> afterTap;
};

struct MonkeySummary {
    int taps = 0;            // made
    int buttonTaps = 0;      // that clicked a button
    int aimedTaps = 0;       // aimed at a button the screen offered
    int adTaps = 0;          // made while a full-screen ad covered the game
    std::map<std::string, int> screens;  // "scene: panel, panel" -> taps made on it
    std::map<std::string, int> buttons;  // "panel: button" -> clicks
    double simulatedSeconds = 0;
    bool passed = false;     // every check held after every tap
    std::string failure;     // the first check that failed: the tap, the screen, what broke
};

// Taps `session` by the settings.
MonkeySummary RunMonkeySession(GameSession& session, const MonkeySettings& settings);

// The summary as the front-end prints it.
std::string FormatMonkeySummary(const MonkeySummary& summary, std::uint64_t seed);

// `orvo monkey`: without a data folder the run gets a fresh temporary one, removed after a passing run
// and kept (and named) after a failing one; without a seed it draws one from the clock and names it.
// 0 when every check held.
int RunMonkey(Options options, int taps);

}  // namespace orvo::app
