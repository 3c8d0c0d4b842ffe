#pragma once
// The end-of-episode screen (panel GameCompletedPanel). The finished episode's controller opens it once
// the story graph has moved on. It shows "n/max", pays the episode's stars and cash (and, every
// rewardInterval episodes of a drama, a chest of gems) either as they are or multiplied by a swinging
// slider after a rewarded video, raises the drama level, and 1.3 s later hands over to the loading
// screen, which brings the next episode or, through the story button, the main scene. On its way out it
// may show an interstitial and, at drama level 11, the rating prompt.
//
// Not a modal popup: it does not pause the game, and every animation runs on game time. The panel is
// loaded once and pooled, so its pips and listeners persist; each Show resets the buttons, counters,
// slider and chest.
//
// Timeline of a Show (game seconds): the entrance ends at 1.2 s (reward block 0.5, buttons 0.3, story
// block 0.4); taps are ignored until then. A chest due this episode opens at 1.45 s.
//
// Nothing owed is lost when the app dies on this screen. Show saves the graph move and the chest progress
// together with the reward it still owes (PlayerData::pendingEpisodeReward: stars, cash, chest gems at
// multiplier 1 and the level rise). Paying clears the currencies and saves at once, so a multiplied
// payment is durable too; the continue routine clears the level rise and its save stores it with the
// new level. The chest's gems are paid even when collect is tapped before the chest has opened.
// SettlePendingReward pays what a dead run still owed; the boot calls it once the records are read.
#include "game/core/ui/PanelName.h"
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"

#include <string>
#include <vector>

namespace orvo {

class EpisodeController;
class GameCompletedAreaItem;
class GameCompletedMenuPanel;
class GameCompletedRewardItem;
struct DramaSchedule;
struct PendingEpisodeReward;

class GameCompletedPanel : public engine::Cloneable<GameCompletedPanel, UIBase> {
public:
    // ---- timings and amounts ----------------------------------------------------------------------
    static constexpr float kSwingPerSecond = 5.0f;         // slider units per game second
    static constexpr float kGlowDegreesPerSecond = -60.0f; // glow rays' turn about the screen axis
    static constexpr float kStoryShift = 250.0f;           // the story block starts this far to the right
    static constexpr float kLoadingDelaySeconds = 1.3f;    // continue routine: from the tap to the loader
    static constexpr float kSliderStart = 2.0f;
    static constexpr int kInterstitialFromLevel = 5;
    static constexpr int kReviewLevel = 11;
    static constexpr int kInterstitialRewardGems = 2;

    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<GameCompletedMenuPanel> gameCompletedMenuPanel;
    engine::Handle<engine::CanvasGroup> basePanelGroup;
    engine::Handle<engine::RectTransform> rewardBasePanel;
    engine::Handle<engine::CanvasGroup> rewardBaseGroup;
    engine::Handle<engine::CanvasGroup> sliderGroupnon;
    engine::Handle<engine::CanvasGroup> noButtonGroupnon;
    engine::Handle<engine::CanvasGroup> getADButtonGroup;
    engine::Handle<engine::CanvasGroup> nextButtonGroup;
    engine::Handle<engine::Text> episodeLevelText;
    engine::Handle<engine::Button> noButton;     // collect
    engine::Handle<engine::Button> getADButton;  // collect with a video
    engine::Handle<engine::Button> nextButton;   // continue
    engine::Handle<GameCompletedRewardItem> starItem;
    engine::Handle<GameCompletedRewardItem> cashItem;
    engine::Handle<GameCompletedRewardItem> gemItem;
    engine::Handle<engine::RectTransform> areaParent;  // holds the chest-progress pips
    engine::Handle<engine::RectTransform> glowRays;
    engine::Handle<GameCompletedAreaItem> areaItem;   // the pip template (inactive)
    float areaSpacing = 110.0f;  // pip i is placed i x areaSpacing to the right of the template's place
    engine::Handle<engine::Object> chestClose;
    engine::Handle<engine::Object> chestOpen;
    engine::Handle<engine::RectTransform> storyGroup;
    engine::Handle<engine::Button> storyButton;
    engine::Handle<engine::Slider> clainmSlider;  // its range is set by the template
    engine::Handle<engine::Text> claimCountText;
    engine::Handle<engine::UIParticles> gemFX;

    // ---- state ------------------------------------------------------------------------------------
    bool isClackButton = false;  // taps are ignored while set (the entrance, after a tap)
    engine::Handle<EpisodeController> epController;  // the finished episode's, found at Show
    bool isNotReceive = false;   // the rewards are not paid yet
    engine::Vec3 storyOrigin;    // the story block's rest position, taken at Init
    engine::Vec3 storyToMove;    // storyOrigin + (250, 0, 0)
    int claimMultiple = 1;       // the slider value without its fraction
    std::vector<engine::Handle<GameCompletedAreaItem>> areaItems;  // the pips made so far
    bool isPointMove = false;    // the slider swings
    bool isMoveUp = true;        // towards the maximum

    // The current drama's progress record, taken at Show (looked up by name, so it cannot dangle); none
    // when the drama has no record.
    DramaSchedule* dramaSchedule() const;
    // The chest gems this Show owes (0 without a chest); paid with the other rewards.
    int chestGemCount() const { return chestGems_; }

    // ---- the panel cycle --------------------------------------------------------------------------
    void Init() override;
    void Show() override;
    void Hide() override;
    void OnUpdate() override { ClaimUpdate(); }

    // ---- the episode count ------------------------------------------------------------------------
    // The highest episodeNumber among the drama's episode nodes; 0 when there is none.
    static int GatMaxLevel(const std::string& dramaName);
    // n + "/" + GatMaxLevel of the current drama.
    static std::string GetEpisodeNumber(int n);

    // ---- buttons ----------------------------------------------------------------------------------
    void NoButton();
    void GetADButton();
    void NextButton();
    void StoryButton();

    // ---- the multiplier ---------------------------------------------------------------------------
    // Bound to the slider's value change: claimMultiple = floor(value), "X" label, counters scaled.
    void ClaimSlider(float value);
    // Each frame: the slider swing and the glow rays' turn.
    void ClaimUpdate();

    // ---- paying -----------------------------------------------------------------------------------
    // Pays stars, cash and the chest's gems times `multiple` through the wallet, once per Show.
    void PlusCurrency(int multiple);

    // ---- restart ----------------------------------------------------------------------------------
    // Pays a reward an earlier run left owed (PlayerData::pendingEpisodeReward) at multiplier 1 straight
    // into the player record (saturating like the wallet), applies its level rise, clears it and saves.
    // False, changing nothing, when nothing is owed. Called by the boot after the saved records are read.
    static bool SettlePendingReward();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void PlayEntrance();
    void EntranceEnd();
    void ShowProgress();
    void OpenChest(int gems);
    void ShowNextButton();
    // The continue routine: level up, wait 1.3 s, close, open `loadingPanel`, save.
    engine::Routine WaitLoadNextScene(PanelName loadingPanel);
    void RaiseDramaLevel();
    void CloseFirstTimeGuides();
    // Pays what `owed` holds straight into the player record (no wallet, no events).
    static void PayOwed(const PendingEpisodeReward& owed);

    engine::Tween Fade(engine::CanvasGroup* group, float alpha, float seconds);
    engine::Tween Move(engine::RectTransform* rect, engine::Vec3 to, float seconds);
    engine::Tween Scale(engine::RectTransform* rect, float to, float seconds);

    std::string scheduleDrama_;  // the drama whose record Show took
    int chestGems_ = 0;
    int paidMultiple_ = 1;  // the multiple the payment used; the counters show it from then on
};

}  // namespace orvo
