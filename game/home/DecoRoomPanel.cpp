/*
 * Drives the furnishing screen: it shows and hides the three layers, displays a room's progress,
 * pays the room reward and passes camera and preview calls to the house. Show resets the view and
 * opens the room list, directly or through the controller's first cut-scene. RewardShowPanel fills
 * the progress box and remembers the room in rewardRoomType, which the claim buttons later pay
 * through PayReward. The counts come from the room record's houseItems, set against the house's
 * slots. isClick locks the reward buttons during sheet fades, and each of the three tween members
 * holds one running animation, killed before it is replaced.
 */
#include "game/home/DecoRoomPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/AdOverlays.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/UIManager.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/home/DecoLayer_1.h"
#include "game/home/DecoLayer_2.h"
#include "game/home/DecoLayer_3.h"
#include "game/home/DecoRoomController.h"
#include "game/home/DecoratHousePrefab.h"

#include <fmt/format.h>

namespace orvo {

// The group must not be null; each caller checks it first. Callers that need a fixed starting
// point set the alpha themselves before the call.
engine::Tween DecoRoomPanel::Fade(engine::CanvasGroup* group, float alpha, float seconds) {
    return engine::TweenRunner::Main().To(
        engine::Handle<engine::HandleTarget>(group), [group] { return group->alpha(); },
        [group](float value) { group->SetAlpha(value); }, alpha, seconds);
}

// Run by Init and again by every Show, so the panel does not keep working with a controller or
// house from an earlier visit. Without a controller the house handle is emptied too.
void DecoRoomPanel::FindHouse() {
    decoRoomController = engine::Object::FindFirstOfType<DecoRoomController>(true);
    decoratHousePrefab = decoRoomController ? decoRoomController->decoratHouse : engine::Handle<DecoratHousePrefab>();
}

// ---- the panel cycle -------------------------------------------------------------------------------

void DecoRoomPanel::Init() {
    UIBase::Init();
    FindHouse();
    if (DecoLayer_1* rooms = decoLayer_1.Get()) rooms->Init(*this);
    if (DecoLayer_2* slots = decoLayer_2.Get()) slots->Init(*this);
    if (DecoLayer_3* variants = decoLayer_3.Get()) variants->Init(*this);
    // The lookup and the layers' Init above run on each call, but the listeners are added once; a
    // second set would run every handler twice per tap.
    if (bound_) return;
    bound_ = true;
    const engine::Handle<DecoRoomPanel> self(this);
    const auto bind = [this, self](const engine::Handle<engine::Button>& button, void (DecoRoomPanel::*handler)()) {
        if (!button) return;
        button->onClick.AddListener([this] { ClickButton(); });
        button->onClick.AddListener([self, handler] {
            if (DecoRoomPanel* panel = self.Get()) (panel->*handler)();
        });
    };
    bind(rewardClaimButton, &DecoRoomPanel::RewardClaimButton);
    bind(rewardPanelCloseButton, &DecoRoomPanel::RewardPanelCloseButton);
    bind(rewardPanelADButton, &DecoRoomPanel::RewardPanelADButton);
}

void DecoRoomPanel::Show() {
    UIBase::Show();
    FindHouse();
    // Clears a lock left by a sheet fade that was cut off when the panel was last closed.
    isClick = false;
    if (engine::Object* sheet = rewardPanel.Get()) sheet->SetActive(false);
    if (DecoLayer_1* rooms = decoLayer_1.Get()) rooms->Show();
    if (DecoLayer_2* slots = decoLayer_2.Get()) slots->Show();
    if (DecoLayer_3* variants = decoLayer_3.Get()) variants->Show();
    RewardShow();
    ShowLookCamera();
    PlayerData& player = DataManager::_playerData;
    const engine::Handle<DecoLayer_1> openRooms(decoLayer_1);
    const auto open = [openRooms] {
        if (DecoLayer_1* rooms = openRooms.Get()) rooms->Open();
    };
    if (!player.isDecoratStart) {
        player.isDecoratStart = true;
        if (DecoRoomController* controller = decoRoomController.Get()) {
            // If the first room's external cut-scene is still due, the room list opens at its end
            // signal; otherwise the controller calls open at once.
            controller->PlayDecoRoomTimeline(RoomType::infrastructure, open, false, nullptr, nullptr);
        } else {
            open();
        }
        player.GetDecoratHouse(RoomType::infrastructure).isUnlock = true;
    } else {
        open();
    }
    // The ad overlays open beside the house once its tutorial is past step 5, and close with it.
    if (player.DecoGuide > 5) AdOverlays::Open();
}

void DecoRoomPanel::Hide() {
    UIBase::Hide();
    if (DecoLayer_1* rooms = decoLayer_1.Get()) rooms->Hide();
    if (DecoLayer_2* slots = decoLayer_2.Get()) slots->Hide();
    if (DecoLayer_3* variants = decoLayer_3.Get()) variants->Hide();
    AdOverlays::Close();
}

engine::Vec3 DecoRoomPanel::GetPlusVector3() {
    return DataManager::_adData.isNoInterstitialAd ? engine::Vec3{0.0f, 0.0f, 0.0f} : engine::Vec3{0.0f, 165.0f, 0.0f};
}

// The record's houseItems is expected to hold one entry per furnished slot, so only its size is
// compared: 6 slots with 5 entries give false, with 6 true. The test is for equality, so entries
// for slots the room no longer has would spoil it.
bool DecoRoomPanel::IsRewardUnlock(RoomType roomType) const {
    const DecoratHouseData& record = DataManager::_playerData.GetDecoratHouse(roomType);
    if (record.isGainRewards) return false;
    const DecoratHousePrefab* house = decoratHousePrefab.Get();
    const DecoratHouseRoom* room = house != nullptr ? house->GetDecoratHouseRoom(roomType) : nullptr;
    return room != nullptr && room->ItemCount() == static_cast<int>(record.houseItems.size());
}

// ---- the progress box ------------------------------------------------------------------------------

void DecoRoomPanel::RewardShowPanel(RoomType roomType, bool isShowTween) {
    DecoratHouseData& record = DataManager::_playerData.GetDecoratHouse(roomType);
    // Set before the early return below, so the claim buttons refer to the room last shown even
    // when its reward is already taken.
    rewardRoomType = roomType;
    engine::CanvasGroup* box = rewardGroup.Get();
    if (record.isGainRewards) {
        if (box != nullptr) box->object().SetActive(false);
        return;
    }
    const DecoratHousePrefab* house = decoratHousePrefab.Get();
    const DecoratHouseRoom* room = house != nullptr ? house->GetDecoratHouseRoom(roomType) : nullptr;
    const int slots = room != nullptr ? room->ItemCount() : 0;
    const int furnished = static_cast<int>(record.houseItems.size());
    engine::Slider* slider = rewardSlider.Get();
    if (slider != nullptr) {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(slots));
    }
    sliderMove_.Kill();
    // With isShowTween the box appears at alpha 0, waits 0.3 s and fades in over 0.3 s, so it is
    // full after 0.6 s with the slider already in place. Without it the box's visibility is left
    // as it is and only the slider moves, over 0.2 s.
    if (isShowTween) {
        if (box != nullptr) {
            box->object().SetActive(true);
            box->SetAlpha(0.0f);
            boxFade_.Kill();
            boxFade_ = Fade(box, 1.0f, kBoxFadeSeconds).SetDelay(kBoxFadeSeconds);
        }
        if (slider != nullptr) slider->SetValue(static_cast<float>(furnished));
    } else if (slider != nullptr) {
        sliderMove_ = engine::TweenRunner::Main().To(
            engine::Handle<engine::HandleTarget>(slider), [slider] { return slider->value(); },
            [slider](float value) { slider->SetValue(value); }, static_cast<float>(furnished), kSliderSeconds);
    }
    // With 2 of 5 slots furnished the text is 2<#b3bedb>/5: the colour tag applies from the slash
    // on, and the furnished count keeps the text's own colour.
    if (engine::Text* count = rewardSliderText.Get()) count->SetText(fmt::format("{}<#b3bedb>/{}", furnished, slots));
    if (engine::LocalizedText* label = rewardSliderTypeText.Get()) label->SetTerm(std::string(RoomTypeName(roomType)));
    if (engine::Image* icon = rewardDecoIconImahe.Get(); icon != nullptr && room != nullptr) icon->sprite = room->roomSprite;
    const bool complete = slots == furnished;
    RefreshRewardButton(complete);
    if (complete && house != nullptr) {
        // The last room in house order has no next one, so completing it unlocks nothing.
        if (const DecoratHouseRoom* next = house->GetNextHouse(roomType)) {
            DataManager::_playerData.GetDecoratHouse(next->roomType).isUnlock = true;  // saved by the caller
        }
    }
}

void DecoRoomPanel::RewardShowPanel() {
    engine::CanvasGroup* box = rewardGroup.Get();
    // Brings back a box that was switched off, with the contents it already has. An active box is
    // left alone, so its fade does not restart.
    if (box == nullptr || box->object().activeSelf()) return;
    box->object().SetActive(true);
    box->SetAlpha(0.0f);
    boxFade_.Kill();
    boxFade_ = Fade(box, 1.0f, kBoxFadeSeconds);
}

void DecoRoomPanel::RewardHidePanel() {
    engine::CanvasGroup* box = rewardGroup.Get();
    if (box == nullptr) return;
    box->SetAlpha(1.0f);
    boxFade_.Kill();
    const engine::Handle<engine::CanvasGroup> handle(box);
    // The object stays active until the fade ends and is switched off only then. The callback goes
    // through a handle because the box may be gone 0.3 s later.
    boxFade_ = Fade(box, 0.0f, kBoxFadeSeconds).OnComplete([handle] {
        if (engine::CanvasGroup* group = handle.Get()) group->object().SetActive(false);
    });
}

// Takes the box away at once, without a fade, so that a visit starts without it until
// RewardShowPanel is called.
void DecoRoomPanel::RewardShow() {
    boxFade_.Kill();
    if (engine::CanvasGroup* box = rewardGroup.Get()) {
        box->SetAlpha(0.0f);
        box->object().SetActive(false);
    }
}

void DecoRoomPanel::RefreshRewardButton(bool v) {
    if (engine::Button* claim = rewardClaimButton.Get()) claim->object().SetActive(v);
    if (engine::Object* fx = rewardClaimButtonFX.Get()) fx->SetActive(v);
    if (engine::Object* waiting = rewardClaimNotButton.Get()) waiting->SetActive(!v);
    // The circle mask is put on the claim button at every refresh of a complete room until
    // RewardClaimButton sets the guide flag.
    if (v && !DataManager::_playerData.isDecoRoomRewardGuide && rewardClaimButton) {
        if (GuideMask* mask = GuideMask::Instance()) {
            if (auto* rect = rewardClaimButton->object().GetComponent<engine::RectTransform>()) {
                mask->CreateCircleMaskoffset(*rect, 0.0f, nullptr);
            }
        }
    }
}

// ---- the reward sheet ------------------------------------------------------------------------------

void DecoRoomPanel::RewardClaimButton() {
    // Opens the reward sheet and pays nothing yet. The lock is held for the 0.35 s fade-in, so
    // neither sheet button reacts before the sheet is fully visible.
    if (isClick) return;
    isClick = true;
    if (engine::Object* sheet = rewardPanel.Get()) sheet->SetActive(true);
    DataManager::_playerData.isDecoRoomRewardGuide = true;
    if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
    engine::CanvasGroup* group = rewardPanelGroup.Get();
    if (group == nullptr) {
        // With no group there is no fade whose end could release the lock, so it is released here.
        isClick = false;
        return;
    }
    group->SetAlpha(0.0f);
    sheetFade_.Kill();
    const engine::Handle<DecoRoomPanel> self(this);
    sheetFade_ = Fade(group, 1.0f, kSheetFadeSeconds).OnComplete([self] {
        if (self) self->isClick = false;
    });
}

void DecoRoomPanel::RewardPanelCloseButton() {
    if (isClick) return;
    isClick = true;
    // Closing the sheet is itself the claim for the smaller amount; the sheet has no way out here
    // that pays nothing.
    ClaimReward(kRewardGems);
}

void DecoRoomPanel::RewardPanelADButton() {
    // The room is captured now: a video that pays late must pay the room it was watched for, once.
    if (isClick || DataManager::_playerData.GetDecoratHouse(rewardRoomType).isGainRewards) return;
    const RoomType room = rewardRoomType;
    const engine::Handle<DecoRoomPanel> self(this);
    // The lock is not taken while the video runs, so the close button can still pay first;
    // PayReward then finds the room claimed and the late video adds nothing.
    AdsSdk::AD().ShowRewardedAd(kVideoPlacement, [self, room] {
        if (DecoRoomPanel* panel = self.Get()) {
            panel->PayReward(kVideoRewardGems, room);
        }
    });
}

void DecoRoomPanel::ClaimReward(int gemCount) { PayReward(gemCount, rewardRoomType); }

void DecoRoomPanel::PayReward(int gemCount, RoomType room) {
    DecoratHouseData& record = DataManager::_playerData.GetDecoratHouse(room);
    // A room's reward is paid once: a second tap, or a video that ends after the gems were taken, pays
    // nothing.
    if (record.isGainRewards) return;
    isClick = true;
    // The item id names the room, for example RewardGem_livingRoom.
    const std::string itemId = "RewardGem_" + std::string(RoomTypeName(room));
    // PlusGemCount hands back a callable that may be empty, so it is tested before it is called.
    if (CurrencyPanel::PlusGemCount()) {
        CurrencyPanel::PlusGemCount()(gemCount, {}, "Deco", itemId);
    } else {
        DataManager::_playerData.gemCount += gemCount;  // no wallet bar in this scene: the gems still come
    }
    record.isGainRewards = true;
    // Stops a fade-in that may still be running, so two fades do not pull the same alpha in
    // opposite directions.
    sheetFade_.Kill();
    const engine::Handle<DecoRoomPanel> self(this);
    if (engine::CanvasGroup* group = rewardPanelGroup.Get()) {
        // Two fades in a row: the sheet goes in 0.35 s, then the lock is released, the claim
        // button gives way to its waiting state and the progress box fades out in 0.3 s. The
        // layers below do not wait for this; they start moving in the same call.
        sheetFade_ = Fade(group, 0.0f, kSheetFadeSeconds).OnComplete([self] {
            DecoRoomPanel* panel = self.Get();
            if (panel == nullptr) return;
            panel->isClick = false;
            if (engine::Object* sheet = panel->rewardPanel.Get()) sheet->SetActive(false);
            panel->RefreshRewardButton(false);
            if (engine::CanvasGroup* box = panel->rewardGroup.Get()) {
                const engine::Handle<engine::CanvasGroup> handle(box);
                panel->boxFade_.Kill();
                panel->boxFade_ = panel->Fade(box, 0.0f, kBoxFadeSeconds).OnComplete([handle] {
                    if (engine::CanvasGroup* faded = handle.Get()) faded->object().SetActive(false);
                });
            }
        });
    } else {
        isClick = false;
        if (engine::Object* sheet = rewardPanel.Get()) sheet->SetActive(false);
    }
    // Back to the room list at once. A preview under way goes back to the saved variant first.
    DecoLayer_3* variants = decoLayer_3.Get();
    // Entries still listed also count, so a variant list that is no longer open but not yet
    // emptied is restored too. This comes before Close, while the layer still has its selection.
    if (variants != nullptr && (variants->isOpen() || !variants->items.empty())) variants->RestoreSaved();
    // The slot list's way back runs whether the slot list or the variant list is up.
    if (DecoLayer_2* slots = decoLayer_2.Get()) slots->Back();
    if (variants != nullptr) variants->Close(nullptr);
    // Last, so that one save covers the gems, the claimed flag and whatever the layers changed on
    // the way back.
    DataManager::SaveData();
}

// ---- the house -------------------------------------------------------------------------------------

void DecoRoomPanel::ShowLookCamera(RoomType roomType) {
    DecoratHousePrefab* house = decoratHousePrefab.Get();
    const DecoratHouseRoom* room = house != nullptr ? house->GetDecoratHouseRoom(roomType) : nullptr;
    if (room == nullptr || room->roomItems.empty()) return;
    const IDecoratHouseRoomItem* target = nullptr;
    // Aims at the first slot whose isShowObject is false, and at the first slot when there is
    // none: flags true, true, false pick the third, true, true, true the first. A dead first
    // handle leaves the camera where it is.
    for (const auto& handle : room->roomItems) {
        if (handle && !handle->isShowObject) {
            target = handle.Get();
            break;
        }
    }
    if (target == nullptr) target = room->roomItems.front().Get();
    if (target != nullptr) house->LookCamera(roomType, target->GetDecoKey());
}

void DecoRoomPanel::ShowLookCamera() {
    const DecoLayer_1* rooms = decoLayer_1.Get();
    // Layer 1 decides which room is current; without that layer the camera falls back to
    // infrastructure.
    ShowLookCamera(rooms != nullptr ? rooms->GetNowRoomType() : RoomType::infrastructure);
}

void DecoRoomPanel::ShowLookCamera(RoomType roomType, const std::string& decoKey) {
    if (DecoratHousePrefab* house = decoratHousePrefab.Get()) house->LookCamera(roomType, decoKey);
}

void DecoRoomPanel::SelectDeco(RoomType roomType, const std::string& decoKey, const std::string& decoValue) {
    // Changes only what the house shows. No record is written here, which is why a preview can be
    // undone by showing the saved value again.
    if (DecoratHousePrefab* house = decoratHousePrefab.Get()) house->Refresh(roomType, decoKey, decoValue);
}

void DecoRoomPanel::Quit() {
    // The panel does not close itself: the controller's Quit closes it between resetting the
    // cameras and calling the hub.
    if (DecoRoomController* controller = decoRoomController.Get()) controller->Quit();
}

// The controller and house handles are left out because FindHouse looks them up again. A new
// template handle has to be added here, or a cloned panel would go on using the template's object.
void DecoRoomPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    decoLayer_1 = map.Remap(decoLayer_1);
    decoLayer_2 = map.Remap(decoLayer_2);
    decoLayer_3 = map.Remap(decoLayer_3);
    rewardGroup = map.Remap(rewardGroup);
    rewardPanelGroup = map.Remap(rewardPanelGroup);
    rewardClaimButton = map.Remap(rewardClaimButton);
    rewardPanelCloseButton = map.Remap(rewardPanelCloseButton);
    rewardPanelADButton = map.Remap(rewardPanelADButton);
    rewardClaimNotButton = map.Remap(rewardClaimNotButton);
    rewardPanel = map.Remap(rewardPanel);
    rewardClaimButtonFX = map.Remap(rewardClaimButtonFX);
    rewardSlider = map.Remap(rewardSlider);
    rewardDecoIconImahe = map.Remap(rewardDecoIconImahe);
    rewardSliderText = map.Remap(rewardSliderText);
    rewardSliderTypeText = map.Remap(rewardSliderTypeText);
    rewardSliderImage = map.Remap(rewardSliderImage);
}

}  // namespace orvo
