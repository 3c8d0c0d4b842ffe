/*
 * Plays the game on a simulated clock: RunAutoplaySession ticks the session frame by frame,
 * watches the end screen open and close, and calls RobotFinger::Step once per tap interval. A step
 * collects the buttons that can be tapped and offers them to a fixed chain of helpers, where the
 * first one that acts ends the step. A chosen response is counted on a later step, once its menu
 * has gone. Episodes are recorded while the loop runs; the robot's own counters are copied into
 * the summary after it, for FormatSummary to print.
 */
#include "app/Autoplay.h"

#include "app/robot/ShopRobot.h"
#include "app/robot/PromoRobot.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/ui/Canvas.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/ShopPanel.h"
#include "game/story/EpisodeController.h"
#include "game/story/completed/GameCompletedPanel.h"
#include "game/story/dialogue/StandardUIResponseButton_AD.h"
#include "game/story/dialogue/StandardUIResponseButton_Gem.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace orvo::app {
namespace {

// A player's pause between two taps, in simulated seconds.
constexpr double kTapIntervalSeconds = 0.2;
// Longer than any bundled episode, with its ads and its end screen.
constexpr double kEpisodeLimitSeconds = 1800;
// The start-up, up to the first screen.
constexpr double kBootLimitSeconds = 120;

// Gives null when the button's object has no such component. The robot tells kinds of response
// apart this way, by component and not by the object's name.
template <class T>
T* ComponentOf(const engine::Button& button) {
    return button.object().GetComponent<T>();
}

// The exchanges the shop made, read from the wallet's design events of this run:
// "CurrencySource:<currency>:<shop|shopRV>:<item>:<amount>", the bubble's video (also "shop") left out.
int ShopExchanges() {
    // Each fragment ends with its own colon, so the entry for GemToCash does not also match a
    // GemToCashX3 event, where "X3" stands in the colon's place.
    static constexpr std::string_view kItems[] = {":shop:GemToCash:",   ":shop:GemToCashX3:", ":shopRV:RVAddGem:",
                                                  ":shopRV:RVAddStar:", ":shop:CashToStar:",  ":shop:GemToStar:"};
    int count = 0;
    for (const std::string& id : engine::ProductAnalytics::Instance().DesignEventIds()) {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (id.rfind("CurrencySource:", 0) != 0) continue;
        for (std::string_view item : kItems) {
            if (id.find(item) != std::string::npos) {
                ++count;
                // An id counts once at most, whichever entry it matched.
                break;
            }
        }
    }
    return count;
}

}  // namespace

// ---- the robot ----------------------------------------------------------------------------------------

RobotFinger::RobotFinger(ChoicePolicy policy, std::uint64_t seed) : policy_(policy), random_(seed) {
    // The closet draws from a generator of its own, so its draws do not shift those of random_,
    // and one seed still fixes both.
    closet_.random.Seed(seed);
    choices_.reserve(8);
    house_.randomChoice = policy == ChoicePolicy::Random;
}

// Only the screen point is passed on, not the button. What reacts is up to the event system, so a
// tap may have no effect, and the outcome of a choice is read from the dialogue on a later step.
void RobotFinger::Tap(engine::EventSystem& events, const engine::ClickableButton& clickable) {
    events.Tap(clickable.screenPoint);
}

// Call it before the tap goes out: availability is read here, and the tap itself may use up the
// loaded video. A tap that found none raises both counters, so the second is a part of the first.
void RobotFinger::NoteVideoTap() {
    ++videoTaps_;
    if (!engine::AdMediation::Instance().IsRewardedVideoAvailable()) ++videoTapsUnloaded_;
}

// Settles the choice tapped on an earlier step by looking at whether the dialogue has moved on.
// While the same entry still shows its responses the choice stays pending, and a further tap in
// that menu replaces its kind, so a menu adds one to the counters however many responses were
// tried in it.
void RobotFinger::NoteTakenChoice() {
    if (!choicePending_) return;
    const engine::DialogueSystem& dialogue = engine::DialogueSystem::Shared();
    // The address of the current entry serves as the menu's identity and is only compared, not
    // read through. Null means that no responses are showing.
    const void* menu = dialogue.IsShowingResponses() ? static_cast<const void*>(dialogue.CurrentEntry()) : nullptr;
    if (menu == menu_ && menu != nullptr) return;  // still the same menu: the tap did not take it
    choicePending_ = false;
    switch (pendingKind_) {
        case Kind::Ordinary: ++ordinary_; break;
        case Kind::Gem: ++gem_; break;
        case Kind::Video: ++video_; break;
    }
}

bool RobotFinger::Step(engine::EventSystem& events) {
    // Comes before the ad check, so a choice whose menu has gone is counted even while an ad
    // covers the game.
    NoteTakenChoice();
    if (engine::AdMediation::Instance().CurrentShow()) return false;  // the game waits behind the ad
    // The wallet bar (the shop), the pause panel and the ad bubble are left alone.
    screen_.Collect(events, ScreenButtons::Leave::WalletAndPausePanels);
    // From here on each helper returns true when it has acted, and returning at once keeps the
    // step to a single tap. A helper further down sees the screen only when all those above it had
    // nothing to do, so moving one changes which button wins.
    if (AnswerShop(events, screen_, shop_)) return true;
    if (StepHouse(events, screen_, random_, house_)) return true;
    if (AnswerCrossPromotion(events, screen_, promo_, [&](const engine::ClickableButton& c) { Tap(events, c); })) return true;
    if (AnswerStory(*this, events, story)) return true;
    if (StepCatRoom(events, screen_, cat_, random_)) return true;
    // The hub's robot first: with --home it leaves the closet for the hub by the home button before the
    // closet's robot dresses the heroine and takes the closet's exit.
    if (StepHub(hub_, screen_, events)) return true;
    if (StepClosetRobot(closet_, screen_, events, policy_ == ChoicePolicy::Random)) return true;
    if (TapChoice(events)) return true;
    if (TapEndScreen(events)) return true;
    // Anything else the screen offers, top layer first: a popup's button, the main scene's way back.
    for (const engine::ClickableButton& clickable : screen_.buttons()) {
        // The list holds handles, which may have come to nothing since the buttons were collected.
        const engine::Button* button = clickable.button.Get();
        if (button == nullptr) continue;
        if (button->object().name() == "Story") continue;  // the way to the main scene, not onwards
        if (button->object().name() == "Home") continue;   // the way to the hub: the hub robot's own
        // Responses belong to TapChoice. When it has just run out of untried ones it returns
        // false, and without this line the loop would tap a response that is neither marked as
        // tried nor counted.
        if (ComponentOf<engine::StandardUIResponseButton>(*button) != nullptr) continue;
        Tap(events, clickable);
        return true;
    }
    return false;
}

// Answers the open menu with a response not tried in it yet. With three responses and the first
// policy, the first is tapped; if the menu stays, that one is filtered out and the second becomes
// index 0, then the third. The next step finds none left, clears the list and taps no response,
// and the step after it begins with the first again.
bool RobotFinger::TapChoice(engine::EventSystem& events) {
    const engine::DialogueSystem& dialogue = engine::DialogueSystem::Shared();
    if (!dialogue.IsShowingResponses()) {
        // Forgetting the menu makes a later showing of the same entry count as a new one, with
        // nothing tried yet.
        menu_ = nullptr;
        return false;
    }
    const void* menu = dialogue.CurrentEntry();
    if (menu != menu_) {
        menu_ = menu;
        tried_.clear();
    }
    // The vector is a member only to keep its storage between steps; its content is rebuilt on
    // each call.
    choices_.clear();
    for (const engine::ClickableButton& clickable : screen_.buttons()) {
        const engine::Button* button = clickable.button.Get();
        if (button == nullptr || ComponentOf<engine::StandardUIResponseButton>(*button) == nullptr) continue;
        // Tried buttons are remembered by instance id, so the list holds no pointer to a button
        // that may be gone by the next step.
        if (std::find(tried_.begin(), tried_.end(), button->instanceId()) != tried_.end()) continue;
        choices_.push_back(clickable);
    }
    if (choices_.empty()) {
        tried_.clear();  // every choice was tried: start over (a video may fill by now)
        return false;
    }
    // The index relies on Range leaving out its upper end: with three candidates it is 0, 1 or 2.
    // The first policy draws nothing, so it leaves random_ where it was.
    const std::size_t pick =
        policy_ == ChoicePolicy::First ? 0 : static_cast<std::size_t>(random_.Range(0, static_cast<int>(choices_.size())));
    const engine::ClickableButton chosen = choices_[pick];
    // The handle was tested when the candidate was added and nothing has been tapped since, so it
    // can be followed here.
    const engine::Button& button = *chosen.button.Get();
    // Gem and video responses are told by their extra component; a response with neither is
    // ordinary.
    pendingKind_ = ComponentOf<StandardUIResponseButton_Gem>(button) != nullptr  ? Kind::Gem
                   : ComponentOf<StandardUIResponseButton_AD>(button) != nullptr ? Kind::Video
                                                                                  : Kind::Ordinary;
    // Marked before the outcome is known. If the tap takes the response, the menu changes and the
    // list is dropped with it; if not, the next step passes this one over.
    tried_.push_back(button.instanceId());
    if (pendingKind_ == Kind::Video) NoteVideoTap();
    choicePending_ = true;
    Tap(events, chosen);
    return true;
}

// Returns false without a tap when the panel is missing, closed or has isClackButton set, or when
// none of its wanted buttons can be reached. Step then goes on to its general loop over the
// buttons.
bool RobotFinger::TapEndScreen(engine::EventSystem& events) {
    auto* panel = dynamic_cast<GameCompletedPanel*>(UIManager::GetPanel(PanelName::GameCompletedPanel));
    if (panel == nullptr || !UIManager::PanelIsOpen(PanelName::GameCompletedPanel) || panel->isClackButton) return false;
    // The buttons by preference: continue (after a video collect), then collect, or with the random
    // policy now and then the video collect.
    const bool video = policy_ == ChoicePolicy::Random && random_.Range(0, 4) == 0;
    // The order is the preference: next, then the collect button for this try, then the plain
    // collect as a fallback when the video was drawn. The draw is made anew on each call, so a
    // screen that takes several steps may get a different answer each time.
    const engine::Button* wanted[3] = {panel->nextButton.Get(),
                                       video ? panel->getADButton.Get() : panel->noButton.Get(),
                                       video ? panel->noButton.Get() : nullptr};
    for (const engine::Button* target : wanted) {
        // The lookup is among the buttons collected for this step, so a hidden or covered one is
        // passed over and the next in line gets its turn.
        if (const engine::ClickableButton* clickable = screen_.Find(target)) {
            if (target == panel->getADButton.Get()) NoteVideoTap();
            Tap(events, *clickable);
            return true;
        }
    }
    return false;
}

// ---- the run ------------------------------------------------------------------------------------------

AutoplaySummary RunAutoplaySession(GameSession& session, const AutoplaySettings& settings,
                                   const std::function<void(const std::string&)>& progress,
                                   const std::function<void(const AutoplayProgress&)>& status) {
    AutoplaySummary summary;
    AutoplayProgress standing;
    standing.asked = settings.episodes;
    double nextStatus = 0;
    // Where the run stands now, told to `status`.
    const auto report = [&] {
        // Brought up to date before the test for a receiver, so `standing` stays current even when
        // nobody listens.
        standing.completed = static_cast<int>(summary.episodes.size());
        standing.simulatedSeconds = summary.simulatedSeconds;
        if (!status) return;
        if (const EpisodeController* episode = engine::Object::FindFirstOfType<EpisodeController>()) {
            // The last episode's number is looked up only when the drama changes. With no episode
            // controller around, the previous drama and numbers stay, so the status does not go
            // blank between episodes.
            if (episode->dramaName_GA != standing.drama) {
                standing.drama = episode->dramaName_GA;
                standing.dramaEpisodes = GameCompletedPanel::GatMaxLevel(standing.drama);
            }
            standing.dramaEpisode = episode->epNumber;
        }
        status(standing);
    };
    RobotFinger robot(settings.choice, settings.seed);
    robot.hub().home = settings.home;
    robot.story.drama = settings.drama;
    engine::EventSystem& events = engine::EventSystem::Main();
    const double step = settings.frameSeconds;
    double sinceTap = 0;
    double episodeStart = 0;
    // The previous frame's state. Comparing it with the present one gives the two moments the loop
    // acts on: the end screen opening and the end screen closing.
    bool endScreenWasOpen = false;
    bool dramaOver = false;  // the episode on the end screen was the drama's last
    bool countsToward = true;  // the episode on the end screen counts toward the asked number
    bool adWasShowing = false;
    std::string currentEpisode;
    std::string currentDrama;
    int completed = 0;
    bool handedOver = false;
    // A baseline, as the counter only grows in meaning by its difference: failures noted before
    // the run are not reported as those of an episode.
    int failedSaves = DataManager::Saving().failed;
    const int spinsBefore = DataManager::_playerData.luckSpinAdAllCount;

    while (true) {
        session.Tick(static_cast<float>(step));
        summary.simulatedSeconds += step;

        // Tested right after the tick, before any episode is counted, so a run the game has ended
        // stops as a failure with the game's own reason.
        if (const std::string_view reason = session.StopReason(); !reason.empty()) {
            summary.failure = std::string(reason);
            break;
        }

        const bool adShowing = engine::AdMediation::Instance().CurrentShow().has_value();
        // Counts the change from no ad to an ad, so one that stays up for hundreds of frames adds
        // one.
        if (adShowing && !adWasShowing) ++summary.adsShown;
        adWasShowing = adShowing;

        if (!handedOver) {
            // The start-up is over only when the first screen has taken over and the boot bar has
            // no value any more. Until then the loop goes back to the top, so the robot does not
            // tap.
            handedOver = session.FirstScreenTookOver() && !session.BootBarValue();
            if (!handedOver && summary.simulatedSeconds > kBootLimitSeconds) {
                summary.failure = "the start-up did not reach the first screen";
                break;
            }
            // The episode's time limit starts here and leaves out the time spent on the start-up.
            if (handedOver) episodeStart = summary.simulatedSeconds;
            // The catalogue is asked once, in the frame where the start-up ends. An unknown name
            // stops the run here instead of letting the robot play on towards a drama it could not
            // find.
            if (handedOver && !settings.drama.empty() &&
                DataManager::_allConfig.dramaObjectArray.GetDramaObjectItem(settings.drama) == nullptr) {
                std::string names;
                for (const DramaObjectItem& drama : DataManager::_allConfig.dramaObjectArray.deamaObjectArray) {
                    names += (names.empty() ? "" : ", ") + drama.dramaName;
                }
                summary.failure = fmt::format("--drama: the game has no drama named '{}'; its dramas are {}",
                                              settings.drama, names);
                break;
            }
            continue;
        }

        const bool endScreenOpen = UIManager::PanelIsOpen(PanelName::GameCompletedPanel);
        // Only the frame in which the screen opens counts the episode; the screen stays open for
        // many more.
        if (endScreenOpen && !endScreenWasOpen) {
            // Read now: the end screen's way out clears it, and the finished episode is still there.
            dramaOver = DataManager::_dontSaveData.isEndSceneNode;
            const EpisodeController* episode = engine::Object::FindFirstOfType<EpisodeController>();
            currentEpisode = episode != nullptr ? episode->epName : std::string("?");
            currentDrama = episode != nullptr ? episode->dramaName_GA : std::string("?");
            // With a drama asked for, only its episodes count: those before are the way to it.
            countsToward = settings.drama.empty() || currentDrama == settings.drama;
            if (countsToward) ++completed;
            // The per-drama count and the list take in every episode, also those on the way to the
            // asked drama; only `completed` is held to the ones that count.
            ++summary.episodesByDrama[currentDrama];
            summary.episodes.push_back(currentDrama + " " + currentEpisode);
            report();
            if (progress && countsToward) {
                const std::string of = settings.episodes > 0 ? fmt::format("/{}", settings.episodes) : "";
                progress(fmt::format("autoplay: episode {}{} done: {} {} ({:.0f} simulated s)", completed, of,
                                     currentDrama, currentEpisode, summary.simulatedSeconds));
            } else if (progress) {
                progress(fmt::format("autoplay: on the way to {}: {} {} done ({:.0f} simulated s)", settings.drama,
                                     currentDrama, currentEpisode, summary.simulatedSeconds));
            }
        }
        if (!endScreenOpen && endScreenWasOpen) {
            // The end screen has gone: its checkpoint is saved. The drama ended when it started over.
            episodeStart = summary.simulatedSeconds;
            const SaveStatus& saving = DataManager::Saving();
            // The counter is compared with its value at the last closing: 2 before and 3 now
            // reports one failed save for this episode.
            if (saving.failed > failedSaves && progress) {
                progress(fmt::format("autoplay: {} save(s) of episode {} ({} {}) could not be written: {}",
                                     saving.failed - failedSaves, completed, currentDrama, currentEpisode,
                                     saving.last ? engine::Describe(saving.last->fault) : "unknown"));
            }
            failedSaves = saving.failed;
            // Waits for the closing, not the opening, so the last episode's checkpoint is part of
            // the run. With 3 episodes asked for, the third opening sets `completed` to 3 and the
            // run ends when that screen goes. The first condition keeps another drama's last
            // episode from ending a run that is still on its way.
            if (countsToward &&
                ((settings.episodes > 0 && completed >= settings.episodes) || (settings.episodes == 0 && dramaOver))) {
                summary.finished = true;
                endScreenWasOpen = false;
                break;
            }
        }
        endScreenWasOpen = endScreenOpen;
        if (summary.simulatedSeconds >= nextStatus ||
            summary.episodes.size() != static_cast<std::size_t>(standing.completed)) {
            // Counted from now and not from the time it was due, so a long simulated frame is not
            // followed by a burst of reports.
            nextStatus = summary.simulatedSeconds + 1.0;
            report();
        }

        // Time runs from the end of the start-up or from the last closing of an end screen. If the
        // start-up took 40 seconds, the first episode fails once the clock passes 1840.
        if (summary.simulatedSeconds - episodeStart > kEpisodeLimitSeconds) {
            const EpisodeController* episode = engine::Object::FindFirstOfType<EpisodeController>();
            summary.failure = fmt::format("{} did not reach its end within {:.0f} simulated seconds",
                                          episode != nullptr ? episode->dramaName_GA + " " + episode->epName
                                                             : fmt::format("episode {} of the run", completed + 1),
                                          kEpisodeLimitSeconds);
            break;
        }

        // At the default frame of 1/30 second the sum reaches 0.2 on the sixth frame. It goes back
        // to zero without carrying a remainder, so even a frame longer than the interval gives one
        // step and not several. A step that found nothing to tap also waits out the full interval.
        sinceTap += step;
        if (sinceTap >= kTapIntervalSeconds) {
            sinceTap = 0;
            robot.Step(events);
        }
    }

    // Reached from every way out of the loop, success or failure. It has to come before
    // SaveFailure is read, so that the text reflects this last attempt.
    session.FinishSaving();
    summary.saveFailure = session.SaveFailure();
    summary.ordinaryChoices = robot.ordinaryChoices();
    summary.gemChoices = robot.gemChoices();
    summary.videoChoices = robot.videoChoices();
    summary.videoTaps = robot.videoTaps();
    summary.videoTapsUnloaded = robot.videoTapsUnloaded();
    summary.shopExchanges = ShopExchanges();
    // The player's total includes spins from earlier runs on the same save, hence the difference.
    summary.spins = DataManager::_playerData.luckSpinAdAllCount - spinsBefore;
    summary.slotsFurnished = robot.house().slotsFurnished;
    summary.roomsCompleted = robot.house().roomsCompleted;
    summary.catFeeds = robot.cat().feeds;
    summary.catStrokes = robot.cat().strokes;
    summary.catLevels = robot.cat().levels;
    summary.catBuys = robot.cat().buys;
    summary.makeovers = robot.hub().makeovers;
    summary.crossPromoteBanners = robot.promo().bannerShows;
    summary.moreSeriesVisits = robot.promo().moreSeriesVisits;
    summary.gateGemUnlocks = robot.story.gateGemUnlocks;
    summary.gateVideoPasses = robot.story.gateVideoPasses;
    summary.closetUnlocks = robot.closetUnlocks();
    const PlayerData& player = DataManager::_playerData;
    summary.stars = player.starCount;
    summary.cash = player.cashCount;
    summary.gems = player.gemCount;
    // Keyed by the drama's name, by which FormatSummary looks the level up.
    for (const DramaSchedule& drama : player.dramaSchedule) summary.dramaLevels[drama.dramaName] = drama.dramaLevel;
    return summary;
}

// The text is built first and the bar gets the room left over. For 3 of 10 episodes at 252 seconds
// the text takes 33 characters; with a width of 55, less two for the brackets, that leaves 20
// cells, of which 6 are filled.
std::string FormatProgressBar(const AutoplayProgress& progress, int width) {
    const int seconds = static_cast<int>(progress.simulatedSeconds);
    // Whole seconds split into hours, minutes and seconds: 3725 gives 1:02:05.
    const std::string time = fmt::format("{}:{:02}:{:02} simulated", seconds / 3600, seconds / 60 % 60, seconds % 60);
    std::string count;
    double share = 0;
    if (progress.asked > 0) {
        count = fmt::format("{}/{} episodes", progress.completed, progress.asked);
        share = static_cast<double>(progress.completed) / progress.asked;
    } else if (progress.dramaEpisodes > 0) {
        // The episode under way counts as begun, not done.
        count = fmt::format("{} episode {} of {}", progress.drama, progress.dramaEpisode, progress.dramaEpisodes);
        // On episode 4 of 10 three are done, so the share is 0.3. The lower bound keeps an episode
        // number of 0 from giving a negative share.
        share = static_cast<double>(std::max(0, progress.dramaEpisode - 1)) / progress.dramaEpisodes;
    } else {
        count = fmt::format("{} episode(s) done", progress.completed);
    }
    // Must stay ahead of the bar: a share outside 0 to 1 would make one of the two cell counts
    // negative, and the cast to an unsigned size would turn that into a huge length.
    share = std::clamp(share, 0.0, 1.0);
    std::string text = fmt::format(" {}, {}", count, time);
    const int bar = std::min(40, width - static_cast<int>(text.size()) - 2);
    // With fewer than five cells the bar is dropped and the text alone is cut to the width,
    // without its leading space. A negative width gives an empty line.
    if (bar < 5) return text.substr(1, static_cast<std::size_t>(std::max(0, width)));
    // Adding a half before the cut rounds to the nearest cell.
    const int filled = static_cast<int>(share * bar + 0.5);
    std::string line = "[";
    line.append(static_cast<std::size_t>(filled), '#');
    line.append(static_cast<std::size_t>(bar - filled), '-');
    line += ']';
    line += text;
    return line;
}

// Only formats: the figures come from the summary as it stands, so it can be called on a failed
// run too.
std::string FormatSummary(const AutoplaySummary& summary) {
    std::string out = fmt::format("orvo autoplay: {} episode(s) in {:.0f} simulated seconds\n",
                                  summary.episodes.size(), summary.simulatedSeconds);
    for (const auto& [drama, count] : summary.episodesByDrama) {
        // A drama that was played but has no entry in the saved progress is printed with level 0.
        const auto level = summary.dramaLevels.find(drama);
        out += fmt::format("  {}: {} episode(s) played, drama level {}\n", drama, count,
                           level == summary.dramaLevels.end() ? 0 : level->second);
    }
    out += fmt::format("  stars {}, cash {}, gems {}\n", summary.stars, summary.cash, summary.gems);
    out += fmt::format("  choices: {} ordinary, {} gem-cost, {} video\n", summary.ordinaryChoices, summary.gemChoices,
                       summary.videoChoices);
    out += fmt::format("  ads shown: {}\n", summary.adsShown);
    out += fmt::format("  video offers tapped: {}, with no video loaded: {}\n", summary.videoTaps,
                       summary.videoTapsUnloaded);
    out += fmt::format("  shop: {} exchange(s), {} lucky spin(s)\n", summary.shopExchanges, summary.spins);
    out += fmt::format("  house: {} slot(s) furnished, {} room(s) completed\n", summary.slotsFurnished,
                       summary.roomsCompleted);
    out += fmt::format("  cat: {} feed(s), {} stroke(s), {} level reward(s), {} item(s) bought\n", summary.catFeeds,
                       summary.catStrokes, summary.catLevels, summary.catBuys);
    out += fmt::format("  makeovers played: {}\n", summary.makeovers);
    out += fmt::format("  cross-promotion banner shown: {}, series list opened: {}\n", summary.crossPromoteBanners,
                       summary.moreSeriesVisits);
    out += fmt::format("  episode gates: {} unlocked with gems, {} passed by video\n", summary.gateGemUnlocks,
                       summary.gateVideoPasses);
    const ClosetUnlocks& closet = summary.closetUnlocks;
    out += fmt::format("  closet unlocks: {} free, {} cash, {} gems, {} video\n", closet.free, closet.cash, closet.gems,
                       closet.video);
    if (!summary.saveFailure.empty()) out += "  not saved: " + summary.saveFailure + "\n";
    // A failed save does not make a run unfinished: the "not saved" line is printed apart from
    // this, and a finished run then gets the more careful last line.
    if (!summary.finished) {
        out += "  stopped: " + summary.failure + "\n";
    } else if (summary.saveFailure.empty()) {
        out += "  every episode ended normally\n";
    } else {
        out += "  every episode ended, but not every save was written\n";
    }
    return out;
}

}  // namespace orvo::app
