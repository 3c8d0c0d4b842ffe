/*
 * Derives hidden positions from the layout and tweens two areas between hidden and shown. Init
 * must come first, since Show, Open and Close reuse the positions it stores. Those three each
 * raise slide_, and Open's completion compares its captured number with the current one, so a
 * superseded arrival neither sets isOpen_ nor runs OpenCallback. Close's completion makes no such
 * check.
 */
#include "game/home/cat/KeepCatUIBase.h"

#include "engine/core/Object.h"
#include "game/core/data/DataManager.h"
#include "game/home/cat/CatTweens.h"

#include <utility>

namespace orvo::KeepCat {

engine::Vec3 KeepCatUIBase::Lift() {
    if (DataManager::_adData.isNoInterstitialAd) return {0.0f, 0.0f, 0.0f};
    return {0.0f, kLift, 0.0f};
}

void KeepCatUIBase::Init(KeepCatPanel* panel) {
    keepCatPanel = panel;
    object().SetActive(true);
    if (engine::RectTransform* items = showItemPanel.Get()) {
        // Read before the area is moved down: a layout y of 100 with showItemHigh 800 gives a
        // hidden y of -700.
        showItemToPosition = items->anchoredPosition3D();
        showItemOriginPosition = showItemToPosition;
        showItemOriginPosition.y -= showItemHigh;
        items->SetAnchoredPosition3D(showItemOriginPosition);
    }
    if (engine::RectTransform* buttons = buttonClickPanel.Get()) {
        buttonClickToPosition = buttons->anchoredPosition3D();
        buttonClickOriginPosition = buttonClickToPosition;
        buttonClickOriginPosition.y -= buttonClickHigh;
        buttons->SetAnchoredPosition3D(buttonClickOriginPosition);
    }
    isOpen_ = false;
}

void KeepCatUIBase::Show() {
    ++slide_;
    if (showItemPanel) showItemPanel->SetAnchoredPosition3D(showItemOriginPosition);
    if (buttonClickPanel) buttonClickPanel->SetAnchoredPosition3D(buttonClickOriginPosition);
    isOpen_ = false;
}

void KeepCatUIBase::Open() {
    const engine::Vec3 lift = Lift();
    const int slide = ++slide_;
    isOpen_ = false;
    if (showItemPanel) MoveAnchored3D(*showItemPanel, showItemToPosition + lift, kSlideSeconds);
    // With no buttons area there is no arrival to wait for, so the panel counts as open while the
    // entries may still be sliding.
    if (!buttonClickPanel) {
        isOpen_ = true;
        OpenCallback();
        return;
    }
    // The tween can outlive this object, so the completion holds a handle and checks it for null.
    engine::Handle<KeepCatUIBase> self(this);
    MoveAnchored3D(*buttonClickPanel, buttonClickToPosition + lift, kSlideSeconds)
        .SetDelay(kOpenButtonsDelay)
        .OnComplete([self, slide] {
            KeepCatUIBase* base = self.Get();
            // A slide-out started since: this arrival is stale, and its tutorial step would cover the
            // next sub-panel's buttons.
            if (base == nullptr || base->slide_ != slide) return;
            base->isOpen_ = true;
            base->OpenCallback();
        });
}

void KeepCatUIBase::Close(std::function<void()> callback) {
    ++slide_;
    isOpen_ = false;
    if (showItemPanel) MoveAnchored3D(*showItemPanel, showItemOriginPosition, kSlideSeconds);
    if (!buttonClickPanel) {
        if (callback) callback();
        return;
    }
    // Delay plus slide put the callback about 0.45 seconds after the call.
    MoveAnchored3D(*buttonClickPanel, buttonClickOriginPosition, kSlideSeconds)
        .SetDelay(kCloseButtonsDelay)
        .OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
}

// A handle field added to this class needs its own line here, or a clone keeps pointing at the
// template's object.
void KeepCatUIBase::RemapReferences(const engine::CloneMap& map) {
    Behaviour::RemapReferences(map);
    showItemPanel = map.Remap(showItemPanel);
    buttonClickPanel = map.Remap(buttonClickPanel);
    scrollRect = map.Remap(scrollRect);
}

}  // namespace orvo::KeepCat
