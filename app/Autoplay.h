#pragma once
// `orvo autoplay`: the game played headless on a simulated clock by a robot finger.
//
// The robot looks at the screen as a player would (the buttons a tap can reach, top layer first) and
// taps through the event system, one tap at a time with a short pause between taps:
//   - a response menu: a response by the choice policy (the first, or a random one), another one when
//     the tap did not take it (a gem price the wallet cannot pay, a video that did not fill or pay out);
//   - otherwise the button the screen is waiting for: a line's "Continue", the end screen's collect
//     (sometimes its video collect with the random policy) and continue, a popup's button.
// It never taps the wallet bar or the pause button, nor the end screen's way to the main scene.
// While a full-screen ad plays it waits, as the game does. Each tap on a video offer (a video choice, the
// end screen's video collect) is counted, and so is each that found no video loaded: the game keeps one
// loaded, so with ads filling there should be none.
//
// The run ends when the asked number of episodes has been played to the end screen and past its
// checkpoint, or, without a number, when the current drama has been played to its last episode (it
// starts over). With a drama asked for, only that drama's episodes count: the robot plays the current
// one until the story selection is unlocked, then picks the asked drama there. An episode that does not reach its end within kEpisodeLimitSeconds of simulated time
// stops the run as a failure, and so does a run the game ends (GameSession::StopReason).
#include "app/GameSession.h"
#include "app/ScreenButtons.h"
#include "app/robot/ShopRobot.h"
#include "app/robot/HouseRobot.h"
#include "app/robot/CatRobot.h"
#include "app/robot/HubRobot.h"
#include "app/robot/PromoRobot.h"
#include "app/robot/StoryRobot.h"
#include "app/robot/ClosetRobot.h"

#include "engine/core/Random.h"
#include "engine/ui/EventSystem.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvo::app {

enum class ChoicePolicy { First, Random };

struct AutoplaySettings {
    int episodes = 0;  // 0: the rest of the current drama
    ChoicePolicy choice = ChoicePolicy::First;
    bool home = false;  // also visit the hub and play what it offers
    // The drama to play, picked in the story selection from the main menu as a player would; empty: the
    // current one. A name the catalogue does not hold stops the run at once.
    std::string drama;
    std::uint64_t seed = 1;
    float frameSeconds = 1.0f / 30.0f;  // the simulated frame
};

struct AutoplaySummary {
    std::map<std::string, int> episodesByDrama;   // completed episodes
    std::vector<std::string> episodes;            // "Tessaron Ep01", in order
    std::map<std::string, int> dramaLevels;       // from the saved progress
    int stars = 0, cash = 0, gems = 0;
    int ordinaryChoices = 0, gemChoices = 0, videoChoices = 0;
    int adsShown = 0;
    int videoTaps = 0;          // taps on video offers
    int videoTapsUnloaded = 0;  // of which found no rewarded video loaded
    int shopExchanges = 0;      // exchanges the shop made (trades and its videos' payouts)
    int spins = 0;              // lucky-wheel spins made
    int slotsFurnished = 0;     // house slots the robot furnished
    int roomsCompleted = 0;     // house rooms whose last slot the robot furnished
    int catFeeds = 0, catStrokes = 0, catLevels = 0, catBuys = 0;  // in the cat room
    int makeovers = 0;          // makeover cards played in the hub (with --home)
    int crossPromoteBanners = 0;  // end screens that showed the cross-promotion banner
    int moreSeriesVisits = 0;     // times the robot opened the series list from an end screen
    int gateGemUnlocks = 0;     // episode unlock gates ended by paying gems
    int gateVideoPasses = 0;    // and by watching a video
    ClosetUnlocks closetUnlocks;  // closet items unlocked, by what paid for them
    double simulatedSeconds = 0;
    bool finished = false;  // every episode ended normally
    std::string failure;    // why not, when not
    std::string saveFailure;  // which saves could not be written, and why; empty when every one was
};

// The robot finger. One Step per call: at most one tap.
class RobotFinger {
public:
    RobotFinger(ChoicePolicy policy, std::uint64_t seed);

    // Looks at the screen and taps at most one button; true when it tapped.
    bool Step(engine::EventSystem& events);

    int ordinaryChoices() const { return ordinary_; }
    int gemChoices() const { return gem_; }
    int videoChoices() const { return video_; }
    int videoTaps() const { return videoTaps_; }
    int videoTapsUnloaded() const { return videoTapsUnloaded_; }
    const ShopRobotState& shop() const { return shop_; }
    const HouseRobot& house() const { return house_; }
    const CatRobot& cat() const { return cat_; }
    // The main scene's hub and cards (visited only with hub().home set).
    HubRobot& hub() { return hub_; }
    const PromoRobotState& promo() const { return promo_; }

    // Notes a tap on a video offer, and whether a video was loaded for it.
    void NoteVideoTap();

    // The answers to the story's own screens (the unlock gate, the way to an asked-for drama).
    StoryRobotState story;
    const ClosetUnlocks& closetUnlocks() const { return closet_.unlocks; }

private:
    enum class Kind { Ordinary, Gem, Video };
    struct Candidate {
        engine::ClickableButton clickable;
        int priority = 0;  // lower first
    };

    void NoteTakenChoice();
    bool TapChoice(engine::EventSystem& events);
    bool TapEndScreen(engine::EventSystem& events);
    void Tap(engine::EventSystem& events, const engine::ClickableButton& clickable);

    ChoicePolicy policy_;
    engine::Random random_;
    ScreenButtons screen_;  // the buttons it may tap now
    std::vector<engine::ClickableButton> choices_;
    std::vector<int> tried_;          // instance ids of the choices tried in this menu
    const void* menu_ = nullptr;      // the menu being answered
    bool choicePending_ = false;      // a choice was tapped; counted once its menu is gone
    Kind pendingKind_ = Kind::Ordinary;
    int ordinary_ = 0, gem_ = 0, video_ = 0;
    int videoTaps_ = 0, videoTapsUnloaded_ = 0;
    ShopRobotState shop_;
    HouseRobot house_;
    CatRobot cat_;
    HubRobot hub_;
    PromoRobotState promo_;
    ClosetRobotState closet_;
};

// Where a run stands, for a progress bar.
struct AutoplayProgress {
    int completed = 0;  // episodes played to their end screen
    int asked = 0;      // the episodes asked for; 0: the rest of the current drama
    // The current drama and the number of its episode under way, and its last episode's number (0 when
    // not known yet): the measure of a run without a number of episodes.
    std::string drama;
    int dramaEpisode = 0;
    int dramaEpisodes = 0;
    double simulatedSeconds = 0;
};

// Plays `session` by the settings; `progress` receives one line per finished episode, and one for each
// episode whose checkpoints could not all be saved; `status` where the run stands once per simulated
// second and after each finished episode. At the end a checkpoint that could not be saved is written
// once more (GameSession::FinishSaving).
AutoplaySummary RunAutoplaySession(GameSession& session, const AutoplaySettings& settings,
                                   const std::function<void(const std::string&)>& progress,
                                   const std::function<void(const AutoplayProgress&)>& status = {});

// One line of at most `width` characters: a bar of the run's share done, then the episodes and the
// simulated time ("[#####-----] 3/10 episodes, 0:04:12 simulated").
std::string FormatProgressBar(const AutoplayProgress& progress, int width);

// The summary as the front-end prints it.
std::string FormatSummary(const AutoplaySummary& summary);

}  // namespace orvo::app
