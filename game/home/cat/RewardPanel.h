#pragma once
// The cat room's heads-up display: the feed and mood meters, the cat's level with its EXP bar, the EXP
// bubbles and the level reward.
//
// Meters run from 0 to 100 and lose one point per whole 2.4 minutes of real time since they last changed,
// also while the game was closed: a meter's value is its stored value at the moment of its stamp
// (TimeDataType::Feed / Mood) minus the whole periods since. Elapsed time is measured between UTC
// instants, so a time-zone or daylight-saving change moves nothing; a stamp in the future (the clock set
// back) counts as no time passed, and a damaged stored value reads within [0, 100].
//
// Every gain reaches the panel through the static SetBubbleItem, which the feeding and the stroking
// invoke only when it is set:
//     KeepCat::RewardBubbles::Send(RewardItemType::EXP, 4);
// Feed and Mood gains change their meter at once (and are saved at once, with their stamp); an EXP gain
// shows a bubble that reaches the bar only when tapped.
//
// The bar holds 30 EXP. With 30 or more the box pulses; its sheet pays 10 gems, or 30 after a video
// ("Cat_Gem"), raises the level by one and keeps the surplus. One claim per opening of the sheet: a
// second tap while the sheet fades out, or a video that pays twice, pays nothing more. Main thread only.
#include "game/core/TimeManagerTool.h"
#include "game/home/cat/CatTweens.h"
#include "game/home/cat/RewardItemType.h"

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvo::KeepCat {

class KeepCatPanel;

class RewardPanel;

// One EXP bubble (pooled by the panel).
class RewardBubbleItem : public engine::Cloneable<RewardBubbleItem, engine::Behaviour> {
public:
    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Image> iconImage;
    engine::Handle<engine::Text> countText;
    engine::Handle<engine::Button> button;
    float timeDValue = 0.01f;
    float bubbleFloatingTime = 1.5f;
    float bubbleFloatingVectorY = 50.0f;

    // ---- run state ----------------------------------------------------------------------------------
    engine::Handle<RewardPanel> rewardPanel;
    engine::Handle<engine::RectTransform> selfTransform;
    RewardItemType rewardItemType = RewardItemType::EXP;
    int count = 0;
    bool isClick = false;  // taps are ignored

    engine::RectTransform* SelfTransform() const { return selfTransform.Get(); }

    void Init(RewardPanel& panel);
    // Shows "+count" with the type's icon and flies out; it floats once there.
    void Show(RewardItemType type, int amount);
    void SelectButton();
    // A random point 150 to 350 units left or right and up to 125 up or down from where it is.
    engine::Vec3 GetEndPosition() const;
    // Flies to `to` in distance x timeDValue x 0.01 s, kept within [0.5, 1.2] s.
    void BubbleDOAnchorPos3D(engine::Vec3 to, std::function<void()> callback);
    void BubbleFloating();
    static float FlightSeconds(float distance, float timeDValue);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool bound_ = false;
};

class RewardPanel : public engine::Cloneable<RewardPanel, engine::Behaviour> {
public:
    static constexpr float kLevelEXP = 30.0f;
    static constexpr float kMeterMax = 100.0f;
    static constexpr int kSecondsPerPoint = 144;  // 2.4 minutes
    static constexpr float kRefreshSeconds = 0.5f;
    static constexpr int kRewardGems = 10;
    static constexpr int kVideoRewardGems = 30;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::CanvasGroup> panelGroup;
    engine::Handle<engine::CanvasGroup> rewardGroup;
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::Text> silderValueText;
    engine::Handle<engine::Slider> rewardSlider;
    engine::Handle<engine::Button> rewardButton;
    engine::Handle<engine::Button> rewardCloseButton;
    engine::Handle<engine::Button> rewardADButton;
    engine::Handle<engine::Object> lightFX;
    engine::Handle<engine::Object> starFX;
    engine::Handle<engine::RectTransform> rewardBox;
    std::string heartSprite = "heart";
    std::string feedSprite = "feed";
    std::string moodSprite = "mood";
    engine::Handle<engine::RectTransform> itemParent;
    engine::Handle<engine::RectTransform> itemPoolParent;
    engine::Handle<engine::RectTransform> itemObject;  // the bubble template (inactive)
    engine::Handle<engine::RectTransform> heartEndPosition;
    engine::Handle<engine::RectTransform> feedEndPosition;
    engine::Handle<engine::RectTransform> moodEndPosition;
    engine::Handle<engine::RectTransform> itemToPosition;
    engine::Handle<engine::Slider> feedSlider;
    engine::Handle<engine::Slider> moodSlider;
    engine::Handle<engine::Image> moodImage;
    std::vector<std::string> moodSprites{"mood_low", "mood_mid", "mood_high"};

    // ---- run state ----------------------------------------------------------------------------------
    KeepCatPanel* keepCatPanel = nullptr;
    float countDown = 0.0f;
    bool isRewardBoxTween = false;
    std::map<int, engine::Handle<RewardBubbleItem>> bubbleItems;  // by the bubble object's instance id
    std::deque<engine::Handle<RewardBubbleItem>> bubbleItemPool;

    // The producers' entry (shared with the cat scene through RewardBubbles); bound to the last
    // initialised panel's LoadBubbleItem, empty before.
    static inline std::function<void(RewardItemType, int)>& SetBubbleItem = RewardBubbles::SetBubbleItem;
    static void Reset() { SetBubbleItem = nullptr; }

    // ---- meters (pure rules) ------------------------------------------------------------------------
    // The meter `stored` at its stamp, `elapsed` later: one point less per whole 144 s, within [0, 100].
    static float MeterValue(float stored, engine::TimeSpan elapsed);
    // Real time since the stamp of `key` (writing now when it is missing); zero for a future stamp.
    static engine::TimeSpan SinceStamp(TimeDataType key);

    // ---- the panel ----------------------------------------------------------------------------------
    void Init(KeepCatPanel* panel);
    void ShowPanel();
    void HidePanel() {}
    void OnUpdate() override;

    static float GetFeedValue();
    static float GetMoodValue();
    void FeedDisplayData(float value);
    void MoodDisplayData(float value);
    void RefreshDisplayData(float plusValue);

    void LoadBubbleItem(RewardItemType type, int count);
    void ItemSelect(RewardBubbleItem& bubble);
    void DeBubbleItem(RewardBubbleItem& bubble);
    std::string GetRewardSprite(RewardItemType type) const;
    engine::Vec3 GetRewardItemEndPosition(RewardItemType type);
    static float GetDOValueTime(float value) { return value * 0.1f < 0.5f ? value * 0.1f : 0.5f; }

    void RewardButton();
    void RewardCloseButton();
    void RewardPanelADButton();
    void ClaimReward(int gemCount);
    void NextLevel();
    void RefreshRewardBox();
    void DoSliderMove(float to);
    void RewardSlider(float value);
    void MoodSliderValue(float value);
    // The face sprite index for a mood value: 0 up to 40, 1 up to 80, else 2.
    static int MoodFace(float value) { return value <= 40.0f ? 0 : (value <= 80.0f ? 1 : 2); }

    bool IsClaiming() const { return isClaiming_; }
    bool IsSheetOpen() const;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    RewardBubbleItem* TakeBubble();
    static void AddToMeter(float& stored, TimeDataType key, float value, engine::Slider* slider);

    bool isClaiming_ = false;  // the sheet fades out after a claim: nothing more is paid
    bool bound_ = false;
};

}  // namespace orvo::KeepCat
