/*
 * Pays a finished episode's stars, cash and chest gems once, then leads on to the loading panel.
 * Show writes everything owed into pendingEpisodeReward and saves; a button runs PlusCurrency,
 * which pays the currencies and saves again; WaitLoadNextScene then raises the drama's level and
 * closes the panel. isNotReceive lets one payment through per show, while isClackButton locks the
 * buttons during animations and after a tap that leaves. Whatever part is still owed after an
 * early exit is settled by SettlePendingReward or by the next Show.
 */
#include "game/story/completed/GameCompletedPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/GameAnalyticsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/MessageBoxPanel.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/UIManagerData.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/ads/MaxADTool.h"
#include "game/economy/review/AppStoreReviewManager.h"
#include "game/story/DramaObjectArrayData.h"
#include "game/story/EpisodeController.h"
#include "game/story/SceneDataGraph.h"
#include "game/story/completed/AutomatedTestingFlag.h"
#include "game/story/completed/GameCompletedAreaItem.h"
#include "game/story/completed/GameCompletedMenuPanel.h"
#include "game/story/completed/GameCompletedRewardItem.h"
#include "game/story/completed/PendingEpisodeReward.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace orvo {
namespace {

constexpr float kEntranceSeconds = 0.3f;    // fades of the entrance and of the button swap
constexpr float kRewardRiseSeconds = 0.5f;  // the reward block rises into place
constexpr float kStoryMoveSeconds = 0.4f;
constexpr float kStoryDelaySeconds = 1.0f;
// The chest's timeline adds up from these three: the glow starts at 0.75 s, is full at 1.15 s, and
// the chest opens at 1.45 s.
constexpr float kGlowDelaySeconds = 0.75f;
constexpr float kGlowGrowSeconds = 0.4f;
constexpr float kChestOpenAfterGlowSeconds = 0.3f;
// Height the reward block starts from; PlayEntrance moves it to 0.
constexpr float kRewardBlockDrop = -150.0f;
constexpr int kLastAchievementLevel = 25;
constexpr int kAchievementStep = 5;

const std::string kItemType = "FinishEpisode";

// count + value, stopping at INT_MAX; a negative value (a damaged record) adds nothing.
int SaturatingAdd(int count, int value) {
    if (value <= 0) return count;
    return static_cast<int>(std::min<std::int64_t>(std::int64_t{count} + value, INT_MAX));
}

// One level up, stopping at INT_MAX like the currencies.
void RaiseLevel(DramaSchedule& record) {
    if (record.dramaLevel < INT_MAX) ++record.dramaLevel;
}

// The product is formed in 64 bits and held between 0 and INT_MAX, so a negative count pays
// nothing and a huge one cannot wrap.
int Multiplied(int multiple, int count) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{multiple} * count, 0, INT_MAX));
}

// "Achievement:<drama>:01Episode" at level 5, ... "05Episode" at level 25; nothing at other levels.
void SendLevelAchievement(const std::string& dramaName, int level) {
    if (level <= 0 || level > kLastAchievementLevel || level % kAchievementStep != 0) return;
    GameAnalyticsTool::AchievementEvents(dramaName, fmt::format("{:02}Episode", level / kAchievementStep));
}

// Parts of the template are optional; a missing group is skipped here so that the callers need no
// checks.
void SetAlpha(const engine::Handle<engine::CanvasGroup>& group, float alpha) {
    if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
}

void SetGroupActive(const engine::Handle<engine::CanvasGroup>& group, bool active) {
    if (engine::CanvasGroup* g = group.Get()) g->object().SetActive(active);
}

void CloseGuideMask() {
    if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
}

}  // namespace

// ---- the panel cycle ------------------------------------------------------------------------------------

void GameCompletedPanel::Init() {
    UIBase::Init();
    // Listeners are not copied with the template; the buttons and the slider are children of this panel.
    for (const engine::Handle<engine::Button>* button : {&noButton, &getADButton, &nextButton, &storyButton}) {
        if (*button) (*button)->onClick.AddListener([this] { ClickButton(); });
    }
    if (noButton) noButton->onClick.AddListener([this] { NoButton(); });
    if (getADButton) getADButton->onClick.AddListener([this] { GetADButton(); });
    if (nextButton) nextButton->onClick.AddListener([this] { NextButton(); });
    if (storyButton) storyButton->onClick.AddListener([this] { StoryButton(); });
    if (storyGroup) {
        // Taken before any tween has moved the group. Read later, it could catch the group
        // halfway, and the resting place would drift from show to show.
        storyOrigin = storyGroup->anchoredPosition3D();
        storyToMove = storyOrigin + engine::Vec3{kStoryShift, 0.0f, 0.0f};
    }
    // Setting the slider's value is what updates the label and the counters: ClaimUpdate moves the
    // slider, and this listener calls ClaimSlider.
    if (clainmSlider) clainmSlider->onValueChanged.AddListener([this](float value) { ClaimSlider(value); });
    if (gameCompletedMenuPanel) gameCompletedMenuPanel->Init();
}

void GameCompletedPanel::Show() {
    UIBase::Show();
    // A pooled panel may still run the tweens of its last show (the chest, the button swap).
    engine::TweenRunner::Main().Kill(engine::Handle<engine::HandleTarget>(this));

    PlayerData& player = DataManager::_playerData;
    // An end screen that never reached its continue routine left its reward owed: pay it before this
    // one takes its place, so the two never overwrite each other.
    if (player.pendingEpisodeReward) {
        PayOwed(*player.pendingEpisodeReward);
        player.pendingEpisodeReward.reset();
    }

    epController = engine::Object::FindFirstOfType<EpisodeController>();
    if (!epController) engine::Log::Error("GameCompletedPanel: no EpisodeController in the scene; the episode pays nothing");
    // Fixes the drama this screen pays for. Later steps look the record up by this name, so the
    // level rise goes to the finished episode's drama even if the current drama changes meanwhile.
    scheduleDrama_ = player.dramaName;
    engine::DialogueSystem::Shared().StopAllConversations();

    // Locks the buttons at once, so nothing can be collected while the amounts below are still
    // being set.
    PlayEntrance();

    // Rewards.
    const EpisodeController* controller = epController.Get();
    // Without a controller, or with a negative value, the screen shows and owes zero, but still
    // counts the episode and raises the level.
    const int star = controller != nullptr ? std::max(0, controller->star) : 0;
    const int cash = controller != nullptr ? std::max(0, controller->cash) : 0;
    const int epNumber = controller != nullptr ? controller->epNumber : 0;
    if (episodeLevelText) episodeLevelText->SetText(GetEpisodeNumber(epNumber));
    if (starItem) starItem->Show(star);
    if (cashItem) cashItem->Show(cash);
    // The gem counter stays at zero until the chest opens, even when gems are already owed.
    if (gemItem) gemItem->Show(0);
    // Arms the one payment of this show; PlusCurrency disarms it.
    isNotReceive = true;
    if (star > 0 && CurrencyPanel::_showStarGroup) CurrencyPanel::_showStarGroup();

    // Must come before the checkpoint: it advances the chest index and sets chestGems_, and both
    // belong in the same save. Saved apart, a stop in between could reset the chest without owing
    // its gems.
    ShowProgress();
    AdsSdk::AD().HideBanner();

    // The checkpoint: the graph move and the chest progress, with everything this screen still owes.
    PendingEpisodeReward owed;
    owed.dramaName = scheduleDrama_;
    // The amounts are stored without a multiplier, so a reward settled later is paid as a plain
    // collect.
    owed.starCount = star;
    owed.cashCount = cash;
    owed.gemCount = chestGems_;
    owed.levelRise = true;
    player.pendingEpisodeReward = owed;
    DataManager::SaveData();

    if (gameCompletedMenuPanel) gameCompletedMenuPanel->Show(epController);
}

void GameCompletedPanel::Hide() {
    UIBase::Hide();
    AdsSdk::AD().ShowBanner("Banner");
    // Runs inside the continue routine, so the level is already the new one.
    const DramaSchedule* record = dramaSchedule();
    // With no progress record the level counts as 0.
    const int level = record != nullptr ? record->dramaLevel : 0;
    const EpisodeController* controller = epController.Get();
    const bool jumpAD = controller != nullptr && controller->isJumpAD;
    // An interstitial needs all four: a high enough level, no open episode list, the tutorial flag
    // set, and an episode that does not ask to skip it. The gems are granted from the callback,
    // not here.
    if (level >= kInterstitialFromLevel && !UIManager::PanelIsOpen(PanelName::EpisodesListPanel) &&
        DataManager::_dontSaveData.isTutorialStop && !jumpAD) {
        AdsSdk::AD().ShowInterstitial("GameCompleted", [] {
            MaxADTool::Tools().InterstitialReward(UIManagerData::RewardItemType::Gem, kInterstitialRewardGems,
                                                  "Interstitial", "GameCompleted");
        });
    }
    // Tests for equality, so the request comes at that one level and not on every later end
    // screen.
    if (level == kReviewLevel) AppStoreReview::AppStoreReviewManager::PullingReview();
}

// Looked up afresh on each call, so no pointer into the player's records is kept across frames.
// Null when the drama has no record, which every caller checks.
DramaSchedule* GameCompletedPanel::dramaSchedule() const {
    return DataManager::_playerData.GetDramaSchedul(scheduleDrama_);
}

// ---- Show, step by step ---------------------------------------------------------------------------------

void GameCompletedPanel::PlayEntrance() {
    // Stays locked until EntranceEnd, since a tap on a half-faded button would pay and leave in
    // the middle of the animation.
    isClackButton = true;
    for (const auto* group : {&basePanelGroup, &rewardBaseGroup, &noButtonGroupnon, &getADButtonGroup, &sliderGroupnon,
                              &nextButtonGroup}) {
        SetAlpha(*group, 0.0f);
    }
    if (rewardBasePanel) rewardBasePanel->SetAnchoredPosition3D({0.0f, kRewardBlockDrop, 0.0f});
    // ShowNextButton switched these two off if the last show ended with a video, so a pooled panel
    // has to bring them back.
    SetGroupActive(noButtonGroupnon, true);
    SetGroupActive(getADButtonGroup, true);
    SetGroupActive(nextButtonGroup, false);

    engine::Sequence entrance = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    entrance.SetUpdate(engine::UpdateType::GameTime);
    // An appended step waits for the one before, and a joined one runs beside it. The block rises
    // from 0 to 0.5 s, the buttons fade in until 0.8 s, the story group moves until 1.2 s, and
    // then the buttons unlock.
    entrance.Append(Move(rewardBasePanel.Get(), {0.0f, 0.0f, 0.0f}, kRewardRiseSeconds).SetEase(engine::Ease::OutQuart));
    entrance.Join(Fade(rewardBaseGroup.Get(), 1.0f, kEntranceSeconds).SetEase(engine::Ease::OutQuart));
    entrance.Join(Fade(basePanelGroup.Get(), 1.0f, kEntranceSeconds).SetEase(engine::Ease::OutQuart));
    entrance.Append(Fade(noButtonGroupnon.Get(), 1.0f, kEntranceSeconds).SetEase(engine::Ease::OutQuart));
    entrance.Join(Fade(getADButtonGroup.Get(), 1.0f, kEntranceSeconds).SetEase(engine::Ease::OutQuart));
    entrance.Join(Fade(sliderGroupnon.Get(), 1.0f, kEntranceSeconds).SetEase(engine::Ease::OutQuart));
    entrance.Append(Move(storyGroup.Get(), storyOrigin, kStoryMoveSeconds));
    entrance.AppendCallback([this] { EntranceEnd(); });
    AdsSdk::AD().ShowMRec("MRec");
}

void GameCompletedPanel::EntranceEnd() {
    const PlayerData& player = DataManager::_playerData;
    const DramaSchedule* record = dramaSchedule();
    // The level is read before this screen raises it, as that happens in the continue routine. The
    // guide therefore appears for a drama still at level 1, and just until it has been completed
    // once.
    if (!player.isGameCompletedGuide && !AutomatedTestingFlag::isTesting && record != nullptr &&
        record->dramaLevel == 1) {
        if (GuideMask* mask = GuideMask::Instance(); mask != nullptr && noButton) {
            if (auto* rect = noButton->object().GetComponent<engine::RectTransform>()) {
                mask->CreateCircleMaskoffset(*rect, 0.0f, nullptr);
            }
        }
        GameAnalyticsTool::TutorialEvents(GA_TutorialType::GameCompleted, 0, engine::ProgressionStatus::Start);
    }
    // Unlocked before the tester's press below, because NoButton ignores a call while the lock is
    // on.
    isClackButton = false;
    if (AutomatedTestingFlag::isTesting) NoButton();
}

void GameCompletedPanel::ShowProgress() {
    if (storyGroup) {
        storyGroup->SetAnchoredPosition3D(storyToMove);
        Move(storyGroup.Get(), storyOrigin, kStoryMoveSeconds).SetDelay(kStoryDelaySeconds);
    }
    if (engine::Slider* slider = clainmSlider.Get()) {
        slider->SetValue(kSliderStart);
        // Sets the label and the three counters for the starting value; a slider already standing
        // there reports no change.
        ClaimSlider(slider->value());  // also when the value was 2 already and the slider stays silent
    }
    isPointMove = true;
    isMoveUp = true;

    DramaSchedule* record = dramaSchedule();
    if (record == nullptr) {
        engine::Log::Error("GameCompletedPanel: the drama \"" + scheduleDrama_ + "\" has no progress record");
    }
    // Counts this episode before the pips are drawn. With an interval of 3 and two episodes
    // counted, the index becomes 3: all three pips fill and the chest opens. With none counted it
    // becomes 1, and one pip fills.
    const int rewardIndex = record != nullptr ? ++record->rewardIndex : 0;
    DramaObjectItem item;  // the defaults when the catalogue does not know the drama (logged by the lookup)
    if (const DramaObjectItem* found = DataManager::_allConfig.dramaObjectArray.GetDramaObjectItem(scheduleDrama_)) {
        item = *found;
    }
    // A negative interval counts as 0, which draws no pips and opens the chest after every
    // episode.
    const std::size_t interval = static_cast<std::size_t>(std::max(0, item.rewardInterval));

    if (GameCompletedAreaItem* pip = areaItem.Get()) {
        engine::Object* parent = areaParent ? &areaParent->object() : nullptr;
        const auto* place = pip->object().GetComponent<engine::RectTransform>();
        // Grows the row when a drama needs more pips than any before it; copies from earlier shows
        // are reused. An entry is appended on each pass, even if the copy lacks the component, so
        // the loop ends.
        while (areaItems.size() < interval) {
            engine::Object& copy = engine::Object::Instantiate(pip->object(), parent);
            if (auto* rect = copy.GetComponent<engine::RectTransform>(); rect != nullptr && place != nullptr) {
                const engine::Vec2 at = place->anchoredPosition();
                // Spaced by the number of pips already there, so the first copy sits exactly on
                // the template's place.
                rect->SetAnchoredPosition({at.x + areaSpacing * static_cast<float>(areaItems.size()), at.y});
            }
            areaItems.emplace_back(copy.GetComponent<GameCompletedAreaItem>());
        }
    }
    for (std::size_t i = 0; i < areaItems.size(); ++i) {
        GameCompletedAreaItem* pip = areaItems[i].Get();
        if (pip == nullptr) continue;
        if (i < interval) {
            pip->Show(static_cast<int>(i) < rewardIndex);
        } else {
            // Left over from a drama with a longer interval.
            pip->Hide();
        }
    }
    if (chestClose) chestClose->SetActive(true);
    if (chestOpen) chestOpen->SetActive(false);
    const bool chest = rewardIndex >= static_cast<int>(interval);
    if (glowRays) glowRays->object().SetActive(chest);

    chestGems_ = 0;
    if (chest && record != nullptr) {
        // Starts the next count after the pips are drawn, so the full row stays visible while the
        // record is already back at 0.
        record->rewardIndex = 0;
        chestGems_ = std::max(0, item.rewardGemCount);
        OpenChest(chestGems_);
    } else if (gemFX) {
        gemFX->object().SetActive(false);
    }

    const int epNumber = epController ? epController->epNumber : 0;
    const bool storyUnlocked = epNumber >= item.unlockLevel;
    // The flag is set here and not cleared, so it carries over to later screens. The button itself
    // follows this episode's number alone.
    if (storyUnlocked) DataManager::_playerData.isUnlockStory = true;
    if (storyButton) storyButton->object().SetActive(storyUnlocked);
}

void GameCompletedPanel::OpenChest(int gems) {
    engine::RectTransform* rays = glowRays.Get();
    // The rays grow from nothing, so they are shrunk before the wait begins.
    if (rays != nullptr) rays->SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::Sequence chest = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    chest.SetUpdate(engine::UpdateType::GameTime);
    chest.AppendInterval(kGlowDelaySeconds);
    if (rays != nullptr) {
        chest.Append(Scale(rays, 1.0f, kGlowGrowSeconds));
    } else {
        // Missing rays still take up their time, so the chest opens at the same moment.
        chest.AppendInterval(kGlowGrowSeconds);
    }
    chest.AppendInterval(kChestOpenAfterGlowSeconds);
    // Capturing the panel is sound because the sequence is owned by it. The gem amount is captured
    // by value, so the callback shows the count this chest was opened with.
    chest.AppendCallback([this, gems] {
        if (chestClose) chestClose->SetActive(false);
        if (chestOpen) chestOpen->SetActive(true);
        if (gemItem) {
            gemItem->Show(gems);
            // Before the payment the counter follows the slider like the others; after it, it shows
            // what was paid.
            gemItem->SetMultiple(isNotReceive ? claimMultiple : paidMultiple_);
        }
        if (engine::UIParticles* burst = gemFX.Get()) {
            burst->object().SetActive(true);
            const engine::RectTransform* from =
                chestOpen ? chestOpen->GetComponent<engine::RectTransform>() : nullptr;
            // The burst starts at the open chest; without one it plays from where it stands.
            if (auto* rect = burst->object().GetComponent<engine::RectTransform>(); rect != nullptr && from != nullptr) {
                rect->SetPosition(from->position());
            }
            // One particle per gem, before any multiplier.
            burst->burstCount = gems;
            burst->Play();
        }
    });
}

// ---- the episode count ----------------------------------------------------------------------------------

int GameCompletedPanel::GatMaxLevel(const std::string& dramaName) {
    const SceneDataGraph* graph = DataManager::_allConfig.dramaObjectArray.GetDramaNameTree(dramaName);
    if (graph == nullptr) return 0;
    int most = 0;
    for (const auto& node : graph->Nodes()) {
        if (const auto* episode = dynamic_cast<const SceneDataNode*>(node.get())) {
            most = std::max(most, episode->sceneData.episodeNumber);
        }
    }
    return most;
}

// Episode 4 of a drama that goes up to 12 reads "4/12".
std::string GameCompletedPanel::GetEpisodeNumber(int n) {
    return std::to_string(n) + "/" + std::to_string(GatMaxLevel(DataManager::_playerData.dramaName));
}

// ---- the multiplier -------------------------------------------------------------------------------------

void GameCompletedPanel::ClaimSlider(float value) {
    // Rounds down, so a slider at 2.9 still offers X2. The whole number kept here is the one a
    // rewarded video pays.
    claimMultiple = static_cast<int>(std::floor(value));
    if (claimCountText) claimCountText->SetText("X" + std::to_string(claimMultiple));
    for (const auto* item : {&starItem, &cashItem, &gemItem}) {
        if (GameCompletedRewardItem* counter = item->Get()) counter->SetMultiple(claimMultiple);
    }
}

void GameCompletedPanel::ClaimUpdate() {
    const float dt = engine::Time::Main().deltaTime();
    // Stops for good once PlusCurrency clears isPointMove; otherwise the next step would overwrite
    // the paid amounts with a new offer.
    if (engine::Slider* slider = clainmSlider.Get(); slider != nullptr && isPointMove) {
        float value = slider->value();
        if (isMoveUp) {
            value += kSwingPerSecond * dt;
            // Stopping exactly on the end matters because of the rounding: with a maximum of 4, X4
            // is offered just while the value is 4 itself. The same holds for turning round at the
            // lower end.
            if (value >= slider->maxValue()) {
                value = slider->maxValue();
                isMoveUp = false;
            }
        } else {
            value -= kSwingPerSecond * dt;
            if (value <= slider->minValue()) {
                value = slider->minValue();
                isMoveUp = true;
            }
        }
        slider->SetValue(value);
    }
    if (engine::RectTransform* rays = glowRays.Get()) {
        engine::Vec3 angles = rays->localEulerAngles();
        // Kept outside the slider's condition, so the rays go on turning after the reward is
        // collected. The remainder keeps the angle from growing without limit.
        angles.z = std::fmod(angles.z + kGlowDegreesPerSecond * dt, 360.0f);
        rays->SetLocalEulerAngles(angles);
    }
}

// ---- buttons --------------------------------------------------------------------------------------------

void GameCompletedPanel::NoButton() {
    if (isClackButton) return;
    // Locked before paying and stays so: this tap leaves the screen, and a second one would start
    // the continue routine again and raise the level twice.
    isClackButton = true;
    // A plain collect pays the amounts once, wherever the slider stands.
    PlusCurrency(1);
    StartRoutine(WaitLoadNextScene(PanelName::LoadingPanel));
    PlayerData& player = DataManager::_playerData;
    if (!player.isGameCompletedGuide && !AutomatedTestingFlag::isTesting) {
        // Set after PlusCurrency has saved, so the continue routine's final save is the one that
        // stores it.
        player.isGameCompletedGuide = true;
        CloseGuideMask();
        GameAnalyticsTool::TutorialEvents(GA_TutorialType::GameCompleted, 0, engine::ProgressionStatus::Complete);
    }
}

void GameCompletedPanel::GetADButton() {
    if (isClackButton) return;
    // The game stands still during the video, so the multiplier shown now is the one paid.
    const int multiple = claimMultiple;
    // The video can outlast the panel, so the callback holds a handle and gives up when the panel
    // is gone.
    const engine::Handle<GameCompletedPanel> self(this);
    AdsSdk::AD().ShowRewardedAd("Game Completed RV", [self, multiple] {
        GameCompletedPanel* panel = self.Get();
        // A collect tapped while the video played has paid and started the continue routine already;
        // bringing the continue button back would let a second tap run the routine again.
        if (panel == nullptr || !panel->isNotReceive) return;
        // The buttons were free during the video; from here they stay locked until the swap to the
        // continue button is over.
        panel->isClackButton = true;
        panel->PlusCurrency(multiple);
        panel->ShowNextButton();
    });
}

void GameCompletedPanel::ShowNextButton() {
    SetGroupActive(nextButtonGroup, true);
    // Made transparent right after being switched on, so the button does not flash before its
    // fade.
    SetAlpha(nextButtonGroup, 0.0f);
    engine::Sequence swap = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    swap.SetUpdate(engine::UpdateType::GameTime);
    swap.Append(Fade(noButtonGroupnon.Get(), 0.0f, kEntranceSeconds));
    swap.Join(Fade(getADButtonGroup.Get(), 0.0f, kEntranceSeconds));
    // Placed at 0.3 s, when the old buttons have faded out; the new one is fully visible at 0.6 s,
    // and then the callback unlocks it.
    swap.Insert(kEntranceSeconds, Fade(nextButtonGroup.Get(), 1.0f, kEntranceSeconds));
    swap.AppendCallback([this] {
        // A group at alpha 0 is still there, so both are switched off to keep invisible buttons
        // from taking taps.
        SetGroupActive(noButtonGroupnon, false);
        SetGroupActive(getADButtonGroup, false);
        isClackButton = false;
    });
}

// Pays nothing: this button appears after the video's reward has been paid, and what is left is
// the level rise in the routine.
void GameCompletedPanel::NextButton() {
    if (isClackButton) return;
    isClackButton = true;
    StartRoutine(WaitLoadNextScene(PanelName::LoadingPanel));
}

void GameCompletedPanel::StoryButton() {
    if (isClackButton) return;
    // Leaves the lock off, so after the message the player can still collect in the usual way.
    if (!DataManager::_playerData.isUnlockStory) {
        MessageBoxPanel::ShowMessageBox.Invoke("WaitToUnlock");
        return;
    }
    isClackButton = true;
    // Has no effect when a video has already paid, since PlusCurrency then returns at once; the
    // story button can thus be used after either way of collecting.
    PlusCurrency(1);
    // Chosen before the routine opens the loading panel, so the destination is known by then.
    DataManager::_dontSaveData.loadingScene = LoadingScene::MainMenu;
    StartRoutine(WaitLoadNextScene(PanelName::LoadingPanel));
    CloseFirstTimeGuides();
}

void GameCompletedPanel::CloseFirstTimeGuides() {
    PlayerData& player = DataManager::_playerData;
    struct Guide {
        bool unlocked;
        // Refers to the player's own counter, so raising it below changes the record.
        int& step;
        GA_TutorialType event;
    };
    for (const Guide& guide : {Guide{player.isUnlockStory, player.bePrettyGuide, GA_TutorialType::Pretty},
                               Guide{player.isUnlockCat, player.KeepCatGuide, GA_TutorialType::KeepCat},
                               Guide{player.isUnlockDeco, player.DecoGuide, GA_TutorialType::Deco}}) {
        // Treats a guide as finished when its feature is unlocked and its step is still 0. One
        // that has already advanced is left alone, and one not yet unlocked can still appear
        // later.
        if (!guide.unlocked || guide.step != 0) continue;
        CloseGuideMask();
        // Reports the step before raising it, so the completion carries 0.
        GameAnalyticsTool::TutorialEvents(guide.event, guide.step, engine::ProgressionStatus::Complete);
        ++guide.step;
    }
}

// ---- paying ---------------------------------------------------------------------------------------------

void GameCompletedPanel::PlusCurrency(int multiple) {
    // Every way of collecting ends here, and this check makes the second and later calls harmless.
    if (!isNotReceive) return;
    isPointMove = false;
    isNotReceive = false;
    // The counters and the multiplier label show what is paid, not the slider's last offer: a plain
    // collect after the slider swung to X4 pays, and shows, the amounts as they are.
    paidMultiple_ = multiple;
    if (claimCountText) claimCountText->SetText("X" + std::to_string(multiple));
    for (const auto* item : {&starItem, &cashItem, &gemItem}) {
        if (GameCompletedRewardItem* counter = item->Get()) counter->SetMultiple(multiple);
    }
    // Everything but a plain collect is labelled "double", including X3 and X4.
    const std::string itemID = multiple == 1 ? "normal" : "double";
    PlayerData& player = DataManager::_playerData;

    struct Payment {
        // These members are references, so an entry is good for the loop below and must not be
        // kept.
        const CurrencyPanel::PlusCount& add;
        const engine::Handle<GameCompletedRewardItem>& counter;
        int count;
        int& wallet;  // used only when the wallet is not loaded
    };
    const int stars = starItem ? starItem->getCurrencyCount() : 0;
    const int cash = cashItem ? cashItem->getCurrencyCount() : 0;
    // The chest's gems are owed from Show on, whether or not the chest has opened on screen yet.
    for (const Payment& payment : {Payment{CurrencyPanel::PlusStarCount(), starItem, stars, player.starCount},
                                   Payment{CurrencyPanel::PlusCashCount(), cashItem, cash, player.cashCount},
                                   Payment{CurrencyPanel::PlusGemCount(), gemItem, chestGems_, player.gemCount}}) {
        // A chest of 25 gems at X3 pays 75; a currency with nothing to pay is skipped, so it
        // produces no transaction.
        const int value = Multiplied(multiple, payment.count);
        if (value == 0) continue;
        if (payment.add) {
            engine::Handle<engine::RectTransform> from;
            if (GameCompletedRewardItem* counter = payment.counter.Get()) {
                from = counter->object().GetComponent<engine::RectTransform>();
            }
            payment.add(value, from, kItemType, itemID);
        } else {
            engine::Log::Warning("GameCompletedPanel: the wallet is not loaded; the reward goes straight into the record");
            // Writes straight into the player's balance, so the reward is not lost when no
            // currency panel is there to take it.
            payment.wallet = SaturatingAdd(payment.wallet, value);
        }
    }

    if (player.pendingEpisodeReward) {
        // Cleared before the save below, so the raised balances and the settled debt are stored
        // together. Otherwise a restart would pay the same reward again. The level rise usually
        // stays owed until the continue routine runs.
        player.pendingEpisodeReward->ClearCurrencies();
        if (player.pendingEpisodeReward->IsEmpty()) player.pendingEpisodeReward.reset();
    }
    // Durable at once: the player may stay on this screen (or be killed on it) long after collecting.
    DataManager::SaveData();
}

// Adds to the balances directly, without the currency panel, so it also works where no screen is
// open. It neither clears the pending reward nor saves; both are left to the caller, which must do
// them before the reward could be read again.
void GameCompletedPanel::PayOwed(const PendingEpisodeReward& owed) {
    PlayerData& player = DataManager::_playerData;
    player.starCount = SaturatingAdd(player.starCount, owed.starCount);
    player.cashCount = SaturatingAdd(player.cashCount, owed.cashCount);
    player.gemCount = SaturatingAdd(player.gemCount, owed.gemCount);
    if (owed.levelRise) {
        // Uses the drama stored with the reward, which need not be the one played now.
        if (DramaSchedule* record = player.GetDramaSchedul(owed.dramaName)) {
            RaiseLevel(*record);
        } else {
            engine::Log::Error("GameCompletedPanel: the drama \"" + owed.dramaName +
                               "\" has no progress record; its level rise is dropped");
        }
    }
    engine::Log::Info(fmt::format("GameCompletedPanel: settled an unpaid episode reward of {}: {} stars, {} cash, "
                                  "{} gems{}",
                                  owed.dramaName, owed.starCount, owed.cashCount, owed.gemCount,
                                  owed.levelRise ? ", level +1" : ""));
}

// Returns whether something was owed. If the game stopped after collecting but before the
// routine's save, the currencies are already zero and just the level rise is made up here.
bool GameCompletedPanel::SettlePendingReward() {
    PlayerData& player = DataManager::_playerData;
    if (!player.pendingEpisodeReward) return false;
    // Copied first, because resetting the optional destroys the value that PayOwed would refer to.
    const PendingEpisodeReward owed = *player.pendingEpisodeReward;
    player.pendingEpisodeReward.reset();
    PayOwed(owed);
    DataManager::SaveData();
    return true;
}

// ---- the continue routine -------------------------------------------------------------------------------

engine::Routine GameCompletedPanel::WaitLoadNextScene(PanelName loadingPanel) {
    // Comes before the panel closes, because Hide reads the level to decide on the interstitial
    // and the review request.
    RaiseDramaLevel();
    co_await engine::WaitSeconds{kLoadingDelaySeconds};
    // Closing deactivates this panel: the routine ends at its next suspension, so the steps below all run.
    UIManager::Close(PanelName::GameCompletedPanel);
    UIManager::Close(PanelName::PlotPromptPanel);
    // Opened after the end screen is closed, so Hide has run by the time loading begins.
    UIManager::Open(loadingPanel);
    DataManager::_dontSaveData.isEndSceneNode = false;
    // Stores the level rise, the settled reward and the guide flags set by the buttons. A stop
    // before this point leaves the saved level rise still owed, to be settled later.
    DataManager::SaveData();
}

void GameCompletedPanel::RaiseDramaLevel() {
    PlayerData& player = DataManager::_playerData;
    if (DramaSchedule* record = dramaSchedule()) {
        RaiseLevel(*record);
        // Sent with the level just reached: going from 4 to 5 reports the first achievement, going
        // from 5 to 6 none.
        SendLevelAchievement(record->dramaName, record->dramaLevel);
    } else {
        engine::Log::Error("GameCompletedPanel: the drama \"" + scheduleDrama_ + "\" has no progress record to level up");
    }
    if (player.pendingEpisodeReward) {
        // Changed in the same step as the level, with no wait between them, so any save holds
        // either both changes or neither.
        player.pendingEpisodeReward->levelRise = false;
        if (player.pendingEpisodeReward->IsEmpty()) player.pendingEpisodeReward.reset();
    }
}

// ---- tweens ---------------------------------------------------------------------------------------------

// Every tween is owned by the panel: the parts it moves are the panel's children and die with it, and
// a new Show kills them all at once.
engine::Tween GameCompletedPanel::Fade(engine::CanvasGroup* group, float alpha, float seconds) {
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    const engine::Handle<engine::HandleTarget> owner(this);
    // A missing part gets an idle tween of the same length, so the sequence keeps its timing and
    // the steps after it start when they should.
    if (group == nullptr) return runner.To(owner, [] { return 0.0f; }, [](float) {}, 0.0f, seconds);
    return runner.To(owner, [group] { return group->alpha(); }, [group](float value) { group->SetAlpha(value); },
                     alpha, seconds);
}

engine::Tween GameCompletedPanel::Move(engine::RectTransform* rect, engine::Vec3 to, float seconds) {
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    const engine::Handle<engine::HandleTarget> owner(this);
    if (rect == nullptr) return runner.To(owner, [] { return 0.0f; }, [](float) {}, 0.0f, seconds);
    return runner.To(owner, [rect] { return rect->anchoredPosition3D(); },
                     [rect](const engine::Vec3& value) { rect->SetAnchoredPosition3D(value); }, to, seconds);
}

engine::Tween GameCompletedPanel::Scale(engine::RectTransform* rect, float to, float seconds) {
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    const engine::Handle<engine::HandleTarget> owner(this);
    return runner.To(owner, [rect] { return rect->localScale(); },
                     [rect](const engine::Vec3& value) { rect->SetLocalScale(value); }, engine::Vec3{to, to, to},
                     seconds);
}

// Points a copied panel at its own children. A new reference set by the template needs a line
// here, or the copy would fade and move the template's parts. The controller and the pip copies
// are absent because Show finds or creates them.
void GameCompletedPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    gameCompletedMenuPanel = map.Remap(gameCompletedMenuPanel);
    basePanelGroup = map.Remap(basePanelGroup);
    rewardBasePanel = map.Remap(rewardBasePanel);
    rewardBaseGroup = map.Remap(rewardBaseGroup);
    sliderGroupnon = map.Remap(sliderGroupnon);
    noButtonGroupnon = map.Remap(noButtonGroupnon);
    getADButtonGroup = map.Remap(getADButtonGroup);
    nextButtonGroup = map.Remap(nextButtonGroup);
    episodeLevelText = map.Remap(episodeLevelText);
    noButton = map.Remap(noButton);
    getADButton = map.Remap(getADButton);
    nextButton = map.Remap(nextButton);
    starItem = map.Remap(starItem);
    cashItem = map.Remap(cashItem);
    gemItem = map.Remap(gemItem);
    areaParent = map.Remap(areaParent);
    glowRays = map.Remap(glowRays);
    areaItem = map.Remap(areaItem);
    chestClose = map.Remap(chestClose);
    chestOpen = map.Remap(chestOpen);
    storyGroup = map.Remap(storyGroup);
    storyButton = map.Remap(storyButton);
    clainmSlider = map.Remap(clainmSlider);
    claimCountText = map.Remap(claimCountText);
    gemFX = map.Remap(gemFX);
}

}  // namespace orvo
