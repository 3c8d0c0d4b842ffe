#include "app/Autoplay.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/sdk/AdMediation.h"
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

// The panels whose buttons the robot leaves alone (a panel object bears its panel's name): the wallet
// bar (the shop) and the pause button.
bool Untouched(const engine::Object& panel) {
    return panel.name() == PanelNameText(PanelName::CurrencyPanel) ||
           panel.name() == PanelNameText(PanelName::GameSettingsPanel);
}

template <class T>
T* ComponentOf(const engine::Button& button) {
    return button.object().GetComponent<T>();
}

}  // namespace

// ---- the robot ----------------------------------------------------------------------------------------

RobotFinger::RobotFinger(ChoicePolicy policy, std::uint64_t seed) : policy_(policy), random_(seed) {
    canvases_.reserve(16);
    buttons_.reserve(64);
    choices_.reserve(8);
}

void RobotFinger::Tap(engine::EventSystem& events, const engine::ClickableButton& clickable) {
    events.Tap(clickable.screenPoint);
}

void RobotFinger::NoteTakenChoice() {
    if (!choicePending_) return;
    const engine::DialogueSystem& dialogue = engine::DialogueSystem::Shared();
    const void* menu = dialogue.IsShowingResponses() ? static_cast<const void*>(dialogue.CurrentEntry()) : nullptr;
    if (menu == menu_ && menu != nullptr) return;  // still the same menu: the tap did not take it
    choicePending_ = false;
    switch (pendingKind_) {
        case Kind::Ordinary: ++ordinary_; break;
        case Kind::Gem: ++gem_; break;
        case Kind::Video: ++video_; break;
    }
}

void RobotFinger::CollectButtons(engine::EventSystem& events) {
    buttons_.clear();
    canvases_.clear();
    events.VisibleCanvases(canvases_);
    for (engine::Canvas* canvas : canvases_) {
        const engine::Object& canvasObject = canvas->object();
        // The panels it never taps are not even hit-tested.
        events.CollectClickableButtons(*canvas, buttons_, [&canvasObject](const engine::Object& object) {
            return object.parent() != &canvasObject || !Untouched(object);
        });
    }
}

const engine::ClickableButton* RobotFinger::Find(const engine::Button* button) const {
    if (button == nullptr) return nullptr;
    for (const engine::ClickableButton& clickable : buttons_) {
        if (clickable.button.Get() == button) return &clickable;
    }
    return nullptr;
}

bool RobotFinger::Step(engine::EventSystem& events) {
    NoteTakenChoice();
    if (engine::AdMediation::Instance().CurrentShow()) return false;  // the game waits behind the ad
    CollectButtons(events);
    // A shop opened by a short wallet: the robot closes it, as a player who plays on would.
    if (auto* shop = dynamic_cast<ShopPanel*>(UIManager::GetPanel(PanelName::ShopPanel));
        shop != nullptr && UIManager::PanelIsOpen(PanelName::ShopPanel)) {
        if (const engine::ClickableButton* close = Find(shop->closeButton.Get())) Tap(events, *close);
        return true;
    }
    if (TapChoice(events)) return true;
    if (TapEndScreen(events)) return true;
    // Anything else the screen offers, top layer first: a popup's button, the main scene's way back.
    for (const engine::ClickableButton& clickable : buttons_) {
        const engine::Button* button = clickable.button.Get();
        if (button == nullptr) continue;
        if (button->object().name() == "Story") continue;  // the way to the main scene, not onwards
        if (ComponentOf<engine::StandardUIResponseButton>(*button) != nullptr) continue;
        Tap(events, clickable);
        return true;
    }
    return false;
}

bool RobotFinger::TapChoice(engine::EventSystem& events) {
    const engine::DialogueSystem& dialogue = engine::DialogueSystem::Shared();
    if (!dialogue.IsShowingResponses()) {
        menu_ = nullptr;
        return false;
    }
    const void* menu = dialogue.CurrentEntry();
    if (menu != menu_) {
        menu_ = menu;
        tried_.clear();
        retriedVideo_ = 0;
    }
    choices_.clear();
    for (const engine::ClickableButton& clickable : buttons_) {
        const engine::Button* button = clickable.button.Get();
        if (button == nullptr || ComponentOf<engine::StandardUIResponseButton>(*button) == nullptr) continue;
        if (std::find(tried_.begin(), tried_.end(), button->instanceId()) != tried_.end()) continue;
        choices_.push_back(clickable);
    }
    if (choices_.empty()) {
        tried_.clear();  // every choice was tried: start over (a video may fill by now)
        return false;
    }
    const std::size_t pick =
        policy_ == ChoicePolicy::First ? 0 : static_cast<std::size_t>(random_.Range(0, static_cast<int>(choices_.size())));
    const engine::ClickableButton chosen = choices_[pick];
    const engine::Button& button = *chosen.button.Get();
    pendingKind_ = ComponentOf<StandardUIResponseButton_Gem>(button) != nullptr  ? Kind::Gem
                   : ComponentOf<StandardUIResponseButton_AD>(button) != nullptr ? Kind::Video
                                                                                  : Kind::Ordinary;
    // A video that was not ready starts loading when asked for: a player taps it once more.
    const bool again = pendingKind_ == Kind::Video && retriedVideo_ != button.instanceId();
    if (again) {
        retriedVideo_ = button.instanceId();
    } else {
        tried_.push_back(button.instanceId());
    }
    choicePending_ = true;
    Tap(events, chosen);
    return true;
}

bool RobotFinger::TapEndScreen(engine::EventSystem& events) {
    auto* panel = dynamic_cast<GameCompletedPanel*>(UIManager::GetPanel(PanelName::GameCompletedPanel));
    if (panel == nullptr || !UIManager::PanelIsOpen(PanelName::GameCompletedPanel) || panel->isClackButton) return false;
    // The buttons by preference: continue (after a video collect), then collect, or with the random
    // policy now and then the video collect.
    const bool video = policy_ == ChoicePolicy::Random && random_.Range(0, 4) == 0;
    const engine::Button* wanted[3] = {panel->nextButton.Get(),
                                       video ? panel->getADButton.Get() : panel->noButton.Get(),
                                       video ? panel->noButton.Get() : nullptr};
    for (const engine::Button* target : wanted) {
        if (const engine::ClickableButton* clickable = Find(target)) {
            Tap(events, *clickable);
            return true;
        }
    }
    return false;
}

// ---- the run ------------------------------------------------------------------------------------------

AutoplaySummary RunAutoplaySession(GameSession& session, const AutoplaySettings& settings,
                                   const std::function<void(const std::string&)>& progress) {
    AutoplaySummary summary;
    RobotFinger robot(settings.choice, settings.seed);
    engine::EventSystem& events = engine::EventSystem::Main();
    const double step = settings.frameSeconds;
    double sinceTap = 0;
    double episodeStart = 0;
    bool endScreenWasOpen = false;
    bool dramaOver = false;  // the episode on the end screen was the drama's last
    bool adWasShowing = false;
    std::string currentEpisode;
    std::string currentDrama;
    int completed = 0;
    bool handedOver = false;

    while (true) {
        session.Tick(static_cast<float>(step));
        summary.simulatedSeconds += step;

        const bool adShowing = engine::AdMediation::Instance().CurrentShow().has_value();
        if (adShowing && !adWasShowing) ++summary.adsShown;
        adWasShowing = adShowing;

        if (!handedOver) {
            handedOver = session.FirstScreenTookOver() && !session.BootBarValue();
            if (!handedOver && summary.simulatedSeconds > kBootLimitSeconds) {
                summary.failure = "the start-up did not reach the first screen";
                break;
            }
            if (handedOver) episodeStart = summary.simulatedSeconds;
            continue;
        }

        const bool endScreenOpen = UIManager::PanelIsOpen(PanelName::GameCompletedPanel);
        if (endScreenOpen && !endScreenWasOpen) {
            // Read now: the end screen's way out clears it, and the finished episode is still there.
            dramaOver = DataManager::_dontSaveData.isEndSceneNode;
            const EpisodeController* episode = engine::Object::FindFirstOfType<EpisodeController>();
            currentEpisode = episode != nullptr ? episode->epName : std::string("?");
            currentDrama = episode != nullptr ? episode->dramaName_GA : std::string("?");
            ++completed;
            ++summary.episodesByDrama[currentDrama];
            summary.episodes.push_back(currentDrama + " " + currentEpisode);
            if (progress) {
                const std::string of = settings.episodes > 0 ? fmt::format("/{}", settings.episodes) : "";
                progress(fmt::format("autoplay: episode {}{} done: {} {} ({:.0f} simulated s)", completed, of,
                                     currentDrama, currentEpisode, summary.simulatedSeconds));
            }
        }
        if (!endScreenOpen && endScreenWasOpen) {
            // The end screen has gone: its checkpoint is saved. The drama ended when it started over.
            episodeStart = summary.simulatedSeconds;
            if ((settings.episodes > 0 && completed >= settings.episodes) || (settings.episodes == 0 && dramaOver)) {
                summary.finished = true;
                endScreenWasOpen = false;
                break;
            }
        }
        endScreenWasOpen = endScreenOpen;

        if (summary.simulatedSeconds - episodeStart > kEpisodeLimitSeconds) {
            const EpisodeController* episode = engine::Object::FindFirstOfType<EpisodeController>();
            summary.failure = fmt::format("{} did not reach its end within {:.0f} simulated seconds",
                                          episode != nullptr ? episode->dramaName_GA + " " + episode->epName
                                                             : fmt::format("episode {} of the run", completed + 1),
                                          kEpisodeLimitSeconds);
            break;
        }

        sinceTap += step;
        if (sinceTap >= kTapIntervalSeconds) {
            sinceTap = 0;
            robot.Step(events);
        }
    }

    summary.ordinaryChoices = robot.ordinaryChoices();
    summary.gemChoices = robot.gemChoices();
    summary.videoChoices = robot.videoChoices();
    const PlayerData& player = DataManager::_playerData;
    summary.stars = player.starCount;
    summary.cash = player.cashCount;
    summary.gems = player.gemCount;
    for (const DramaSchedule& drama : player.dramaSchedule) summary.dramaLevels[drama.dramaName] = drama.dramaLevel;
    return summary;
}

std::string FormatSummary(const AutoplaySummary& summary) {
    std::string out = fmt::format("orvo autoplay: {} episode(s) in {:.0f} simulated seconds\n",
                                  summary.episodes.size(), summary.simulatedSeconds);
    for (const auto& [drama, count] : summary.episodesByDrama) {
        const auto level = summary.dramaLevels.find(drama);
        out += fmt::format("  {}: {} episode(s) played, drama level {}\n", drama, count,
                           level == summary.dramaLevels.end() ? 0 : level->second);
    }
    out += fmt::format("  stars {}, cash {}, gems {}\n", summary.stars, summary.cash, summary.gems);
    out += fmt::format("  choices: {} ordinary, {} gem-cost, {} video\n", summary.ordinaryChoices, summary.gemChoices,
                       summary.videoChoices);
    out += fmt::format("  ads shown: {}\n", summary.adsShown);
    out += summary.finished ? "  every episode ended normally\n" : "  stopped: " + summary.failure + "\n";
    return out;
}

}  // namespace orvo::app
