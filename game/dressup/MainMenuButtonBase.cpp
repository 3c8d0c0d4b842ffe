/*
 * Connects a hub button's click to a stored callback and switches its look between locked and
 * unlocked. Init comes before RefreshLockStatus, which takes its colours from the panel stored
 * there.
 */
#include "game/dressup/MainMenuButtonBase.h"

#include "engine/ui/Button.h"
#include "game/dressup/MainMenuPanel.h"

#include <utility>

namespace orvo {

void MainMenuButtonBase::Init(MainMenuPanel& panel, std::function<void()> onClick) {
    mainPanel = panel;
    callback = std::move(onClick);
    if (engine::Button* button = object().GetComponent<engine::Button>()) {
        // The listener holds a handle instead of this, so a click after the component is gone does
        // nothing.
        const engine::Handle<MainMenuButtonBase> self(this);
        button->onClick.AddListener([self] {
            if (self && self->callback) self->callback();
        });
    }
}

void MainMenuButtonBase::RefreshLockStatus(bool isUnlock) {
    engine::Object* unlocked = unlockObject.Get();
    engine::Object* locked = lockObject.Get();
    // With either decoration absent, neither is switched; the colours below are still applied.
    if (unlocked != nullptr && locked != nullptr) {
        unlocked->SetActive(isUnlock);
        locked->SetActive(!isUnlock);
    }
    const MainMenuPanel* panel = mainPanel.Get();
    if (panel == nullptr) return;
    if (engine::Image* image = buttonImage.Get()) image->SetColor(isUnlock ? panel->unlockColor : panel->lockColor);
    if (engine::Shadow* shadow = buttonShadow.Get()) {
        shadow->effectColor = isUnlock ? panel->unlockShadowColor : panel->lockShadowColor;
    }
}

// Points a clone's handles at the counterparts the map gives, so its refresh does not recolour the
// source button.
void MainMenuButtonBase::RemapReferences(const engine::CloneMap& map) {
    unlockObject = map.Remap(unlockObject);
    lockObject = map.Remap(lockObject);
    buttonImage = map.Remap(buttonImage);
    buttonShadow = map.Remap(buttonShadow);
    mainPanel = map.Remap(mainPanel);
}

}  // namespace orvo
