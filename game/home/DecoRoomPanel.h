#pragma once
// The furnishing panel (PanelName::DecoRoomPanel): the three sliding layers, the room progress box with
// its claim button and the room reward sheet.
//
// Each visit the layers wait hidden, the look camera goes to the last unlocked room, and layer 1 opens
// (on the first visit after the first room's cut-scene). Selecting a room shows how many of its slots
// are furnished; a complete room unlocks the next one in house order and offers its reward: 10 gems, or
// 30 after a rewarded video. A room's reward is paid once: the payment, the room's claimed flag and the
// save happen together, and a tap or a video that arrives after the room was paid pays nothing.
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIBase.h"
#include "game/home/RoomType.h"

#include <string>

namespace orvo {

class DecoRoomController;
class DecoratHousePrefab;
class DecoLayer_1;
class DecoLayer_2;
class DecoLayer_3;

class DecoRoomPanel : public engine::Cloneable<DecoRoomPanel, UIBase> {
public:
    static constexpr int kRewardGems = 10;
    static constexpr int kVideoRewardGems = 30;
    static constexpr float kBoxFadeSeconds = 0.3f;
    static constexpr float kSheetFadeSeconds = 0.35f;
    static constexpr float kSliderSeconds = 0.2f;
    static constexpr const char* kVideoPlacement = "DecoRewardGem";

    // ---- run state ----------------------------------------------------------------------------------
    bool isClick = false;  // a reward-sheet fade or claim is under way
    engine::Handle<DecoRoomController> decoRoomController;
    engine::Handle<DecoratHousePrefab> decoratHousePrefab;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<DecoLayer_1> decoLayer_1;
    engine::Handle<DecoLayer_2> decoLayer_2;
    engine::Handle<DecoLayer_3> decoLayer_3;
    engine::Handle<engine::CanvasGroup> rewardGroup;       // the progress box
    engine::Handle<engine::CanvasGroup> rewardPanelGroup;  // the reward sheet's fade
    engine::Handle<engine::Button> rewardClaimButton;
    engine::Handle<engine::Button> rewardPanelCloseButton;  // takes 10 gems
    engine::Handle<engine::Button> rewardPanelADButton;     // takes 30 gems after a video
    engine::Handle<engine::Object> rewardClaimNotButton;
    engine::Handle<engine::Object> rewardPanel;
    engine::Handle<engine::Object> rewardClaimButtonFX;
    engine::Handle<engine::Slider> rewardSlider;
    engine::Handle<engine::Image> rewardDecoIconImahe;
    engine::Handle<engine::Text> rewardSliderText;
    engine::Handle<engine::LocalizedText> rewardSliderTypeText;
    engine::Handle<engine::Image> rewardSliderImage;
    RoomType rewardRoomType = RoomType::infrastructure;
    bool isShowBackButton = true;

    // ---- the panel cycle ----------------------------------------------------------------------------
    void Init() override;
    void Show() override;
    void Hide() override;

    // (0, 165, 0) while interstitial ads are on, else zero: added to the layers' shown places.
    static engine::Vec3 GetPlusVector3();
    // The room is complete and its reward not claimed (the red flag of the room list).
    bool IsRewardUnlock(RoomType roomType) const;

    // ---- the progress box ---------------------------------------------------------------------------
    void RewardShowPanel(RoomType roomType, bool isShowTween);
    void RewardShowPanel();
    void RewardHidePanel();
    void RewardShow();
    void RewardHide() {}
    void RefreshRewardButton(bool v);

    // ---- the reward sheet ---------------------------------------------------------------------------
    void RewardClaimButton();
    void RewardPanelCloseButton();
    void RewardPanelADButton();
    void ClaimReward(int gemCount);

    // ---- the house ----------------------------------------------------------------------------------
    void ShowLookCamera();
    void ShowLookCamera(RoomType roomType);
    void ShowLookCamera(RoomType roomType, const std::string& decoKey);
    void SelectDeco(RoomType roomType, const std::string& decoKey, const std::string& decoValue);
    void Quit();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void FindHouse();
    void PayReward(int gemCount, RoomType room);
    engine::Tween Fade(engine::CanvasGroup* group, float alpha, float seconds);

    engine::Tween boxFade_;
    engine::Tween sheetFade_;
    engine::Tween sliderMove_;
    bool bound_ = false;
};

}  // namespace orvo
