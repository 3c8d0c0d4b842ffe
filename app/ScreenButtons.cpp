/*
 * Finds what the player can act on or see, by walking the event system's visible canvases. Collect
 * gathers the clickable buttons of all of them, while AnyControl stops at the first canvas that
 * has one; both refill the same buttons_, so Find answers for whichever ran last. Their filter,
 * Keep, reads pauseButton_, which is set anew for each canvas and cleared at the end.
 * VisiblePanels reuses canvases_ but leaves buttons_ as it was.
 */
#include "app/ScreenButtons.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/GameSettingsPanel.h"
#include "game/core/ui/PanelName.h"
#include "game/economy/ADBubblePanel.h"

namespace orvo::app {
namespace {

// An object without a CanvasGroup of its own does not count as faded, whatever its parents have.
bool FadedOut(const engine::Object& object) {
    return object.GetComponent<engine::CanvasGroup>() != nullptr && engine::CanvasGroup::Combined(object).alpha <= 0.0f;
}

}  // namespace

// Climbs to the direct child of the canvas that holds the object. The result is null when the
// object is not below that canvas, and for the canvas object itself.
const engine::Object* PanelOf(const engine::Object& object, const engine::Object& canvasObject) {
    const engine::Object* panel = &object;
    while (panel != nullptr && panel->parent() != &canvasObject) panel = panel->parent();
    return panel;
}

ScreenButtons::ScreenButtons() {
    canvases_.reserve(16);
    buttons_.reserve(64);
}

bool ScreenButtons::IsWalletBar(const engine::Object& panel) {
    return panel.name() == PanelNameText(PanelName::CurrencyPanel);
}

bool ScreenButtons::IsAdBubble(const engine::Object& panel) { return panel.GetComponent<ADBubblePanel>() != nullptr; }

bool ScreenButtons::IsWalletOrPausePanel(const engine::Object& panel) {
    return IsWalletBar(panel) || panel.name() == PanelNameText(PanelName::GameSettingsPanel);
}

// Looks at direct children only. A settings panel with no pause button set is passed over and the
// search goes on.
const engine::Object* ScreenButtons::PauseButtonUnder(const engine::Object& canvasObject) const {
    for (const engine::Object* child : canvasObject.children()) {
        if (const auto* pause = child->GetComponent<GameSettingsPanel>()) {
            if (const engine::Button* button = pause->pauseButton.Get()) return &button->object();
        }
    }
    return nullptr;
}

// Panels are recognised only directly under the canvas; an object of the same name deeper down is
// kept. StandingControls leaves out just the pause button and the wallet bar, so the rest of the
// settings panel and the ad bubble still count.
bool ScreenButtons::Keep(const engine::Object& object, const engine::Object& canvasObject, Leave leave) const {
    switch (leave) {
        case Leave::Nothing:
            return true;
        case Leave::WalletAndPausePanels:
            return object.parent() != &canvasObject || (!IsWalletOrPausePanel(object) && !IsAdBubble(object));
        case Leave::StandingControls:
            return &object != pauseButton_ && (object.parent() != &canvasObject || !IsWalletBar(object));
    }
    return true;
}

void ScreenButtons::Collect(engine::EventSystem& events, Leave leave) {
    buttons_.clear();
    canvases_.clear();
    events.VisibleCanvases(canvases_);
    for (engine::Canvas* canvas : canvases_) {
        const engine::Object& canvasObject = canvas->object();
        pauseButton_ = leave == Leave::StandingControls ? PauseButtonUnder(canvasObject) : nullptr;
        events.CollectClickableButtons(*canvas, buttons_, [this, &canvasObject, leave](const engine::Object& object) {
            return Keep(object, canvasObject, leave);
        });
    }
    pauseButton_ = nullptr;
}

bool ScreenButtons::AnyControl(engine::EventSystem& events) {
    buttons_.clear();
    canvases_.clear();
    events.VisibleCanvases(canvases_);
    // Top layer first, and the first canvas with a reachable control answers: a modal's buttons are found
    // before the hit tests of what lies under it.
    for (engine::Canvas* canvas : canvases_) {
        const engine::Object& canvasObject = canvas->object();
        pauseButton_ = PauseButtonUnder(canvasObject);
        events.CollectClickableButtons(*canvas, buttons_, [this, &canvasObject](const engine::Object& object) {
            return Keep(object, canvasObject, Leave::StandingControls);
        });
        if (!buttons_.empty()) break;
    }
    pauseButton_ = nullptr;
    return !buttons_.empty();
}

// Searches depth first and stops at the first non-empty enabled text or usable button; a picture
// alone does not count. An inactive or faded object, or the pause button, rules out everything
// below it too, so the pause button's own label does not make its panel visible.
bool ScreenButtons::ShowsSomething(const engine::Object& object, const engine::Object* pauseButton) const {
    if (!object.activeInHierarchy() || &object == pauseButton || FadedOut(object)) return false;
    for (const auto& component : object.components()) {
        if (const auto* text = dynamic_cast<const engine::Text*>(component.get())) {
            if (text->enabled() && !text->text().empty()) return true;
        } else if (const auto* button = dynamic_cast<const engine::Button*>(component.get())) {
            if (button->IsInteractable()) return true;
        }
    }
    for (const engine::Object* child : object.children()) {
        if (ShowsSomething(*child, pauseButton)) return true;
    }
    return false;
}

// Replaces the contents of `out`, keeping the order of the canvases and of their children.
void ScreenButtons::VisiblePanels(engine::EventSystem& events, std::vector<const engine::Object*>& out) {
    out.clear();
    canvases_.clear();
    events.VisibleCanvases(canvases_);
    for (const engine::Canvas* canvas : canvases_) {
        const engine::Object& canvasObject = canvas->object();
        if (FadedOut(canvasObject)) continue;  // a dialog waiting to be asked for
        const engine::Object* pauseButton = PauseButtonUnder(canvasObject);
        for (const engine::Object* panel : canvasObject.children()) {
            if (!IsWalletBar(*panel) && ShowsSomething(*panel, pauseButton)) out.push_back(panel);
        }
    }
}

// The null test comes first, because an entry whose button is gone could otherwise match. The
// result points into buttons_ and holds only until the next Collect or AnyControl.
const engine::ClickableButton* ScreenButtons::Find(const engine::Button* button) const {
    if (button == nullptr) return nullptr;
    for (const engine::ClickableButton& clickable : buttons_) {
        if (clickable.button.Get() == button) return &clickable;
    }
    return nullptr;
}

}  // namespace orvo::app
