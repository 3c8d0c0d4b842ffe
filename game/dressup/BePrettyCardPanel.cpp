/*
 * Drives the makeover cards from the flaw flags in the player's makeupSculpt data: a flag that is
 * still set means its card is shown. Show builds a staggered entrance, and each tap handler passes
 * HideAnimation the work to do once the close button has slid out. That work clears the flag
 * before it starts the cut-scene, because BePrettyController reads the same flags at the end to
 * choose the next panel. The tutorial counter bePrettyGuide runs alongside: ShowStep points at a
 * button when its step is due and CompleteStep moves the counter on.
 */
#include "game/dressup/BePrettyCardPanel.h"

#include "engine/tween/TweenRunner.h"
#include "game/core/GameAnalyticsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/UIManager.h"
#include "game/dressup/BePrettyController.h"

#include <utility>

namespace orvo {
namespace {

// Gives an empty handle when the button is gone or has no rect, so the animations can skip that
// card by a null check.
engine::Handle<engine::RectTransform> RectOf(const engine::Handle<engine::Button>& button) {
    engine::Button* target = button.Get();
    return target != nullptr ? target->object().GetComponent<engine::RectTransform>() : nullptr;
}

engine::Handle<engine::Object> ParentOf(const engine::Handle<engine::Button>& button) {
    engine::Button* target = button.Get();
    return target != nullptr ? target->object().parent() : nullptr;
}

}  // namespace

// A copied panel's handles still name the template's objects until they are mapped to the copy's
// own. bePretty is not mapped here; Show looks it up when it is empty.
void BePrettyCardPanel::RemapReferences(const engine::CloneMap& map) {
    teethCard = map.Remap(teethCard);
    acneCard = map.Remap(acneCard);
    glassesCard = map.Remap(glassesCard);
    closeButton = map.Remap(closeButton);
    teethCardRT = map.Remap(teethCardRT);
    acneCardRT = map.Remap(acneCardRT);
    glassesCardRT = map.Remap(glassesCardRT);
    closeButtonRt = map.Remap(closeButtonRt);
    teethCardBase = map.Remap(teethCardBase);
    acneCardBase = map.Remap(acneCardBase);
    glassesCardBase = map.Remap(glassesCardBase);
}

void BePrettyCardPanel::Init() {
    UIBase::Init();
    const engine::Handle<BePrettyCardPanel> self(this);
    // One wiring for the four buttons, with the handler passed as a member pointer. The listener
    // holds a handle, so a click after the panel is gone does nothing.
    const auto listen = [&](const engine::Handle<engine::Button>& button, void (BePrettyCardPanel::*handler)()) {
        if (engine::Button* target = button.Get()) {
            target->onClick.AddListener([self, handler] {
                if (BePrettyCardPanel* panel = self.Get()) (panel->*handler)();
            });
        }
    };
    listen(teethCard, &BePrettyCardPanel::TeethCard);
    listen(acneCard, &BePrettyCardPanel::AcneCard);
    listen(glassesCard, &BePrettyCardPanel::GlassesCard);
    listen(closeButton, &BePrettyCardPanel::CloseButton);
    teethCardRT = RectOf(teethCard);
    acneCardRT = RectOf(acneCard);
    glassesCardRT = RectOf(glassesCard);
    closeButtonRt = RectOf(closeButton);
    teethCardBase = ParentOf(teethCard);
    acneCardBase = ParentOf(acneCard);
    glassesCardBase = ParentOf(glassesCard);
}

void BePrettyCardPanel::Show() {
    UIBase::Show();
    if (!bePretty) bePretty = engine::Object::FindFirstOfType<BePrettyController>();
    ShowAnimation();
}

// Grows or shrinks a rect evenly on all three axes over kGrowSeconds, after the delay. The getter
// and setter test the handle because the rect may be destroyed while the tween waits or runs.
engine::Tween BePrettyCardPanel::Scale(engine::RectTransform& rect, float to, float delay) {
    const engine::Handle<engine::RectTransform> target(rect);
    return engine::TweenRunner::Main()
        .To(
            target, [target] { return target ? target->localScale() : engine::Vec3{}; },
            [target](const engine::Vec3& scale) {
                if (target) target->SetLocalScale(scale);
            },
            {to, to, to}, kGrowSeconds)
        .SetDelay(delay);
}

engine::Tween BePrettyCardPanel::MoveCloseX(float to, float delay) {
    const engine::Handle<engine::RectTransform> target = closeButtonRt;
    return engine::TweenRunner::Main()
        .To(
            target, [target] { return target ? target->anchoredPosition3D().x : 0.0f; },
            [target](float x) {
                if (!target) return;
                // The position is read back and only x is replaced, so the button keeps its y and
                // z.
                engine::Vec3 position = target->anchoredPosition3D();
                position.x = x;
                target->SetAnchoredPosition3D(position);
            },
            to, kGrowSeconds)
        .SetDelay(delay);
}

// Entrance and exit animate the same four rects. Stopping what is left on them first keeps two
// tweens from writing the same scale or position.
void BePrettyCardPanel::KillAnimations() {
    engine::TweenRunner& tweens = engine::TweenRunner::Main();
    for (const engine::Handle<engine::RectTransform>* rect : {&teethCardRT, &acneCardRT, &glassesCardRT, &closeButtonRt}) {
        if (engine::RectTransform* target = rect->Get()) tweens.Kill(engine::Handle<engine::HandleTarget>(target));
    }
}

void BePrettyCardPanel::ShowAnimation() {
    KillAnimations();
    // A hide that was cut short by a new show never reaches the place that resets this flag, and
    // the buttons would stay dead without this line.
    leaving_ = false;
    const MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    // The fields are references to the panel's handles, good only inside this function; the tween
    // callback below therefore copies the button handle and the step.
    struct Card {
        const engine::Handle<engine::Object>& base;
        const engine::Handle<engine::RectTransform>& rect;
        const engine::Handle<engine::Button>& button;
        bool left;
        int step;
    };
    const Card cards[] = {{teethCardBase, teethCardRT, teethCard, look.isTeeth, 2},
                          {acneCardBase, acneCardRT, acneCard, look.isAcne, 3},
                          {glassesCardBase, glassesCardRT, glassesCard, look.isGlasses, 4}};
    // The delay grows only for cards that are shown. With teeth done and the other two left, acne
    // starts at 0 s, glasses at 0.1 s and the close button at 0.2 s, arriving at 0.55 s.
    float delay = 0.0f;
    for (const Card& card : cards) {
        if (engine::Object* base = card.base.Get()) base->SetActive(card.left);
        engine::RectTransform* rect = card.rect.Get();
        if (!card.left || rect == nullptr) continue;
        rect->SetLocalScale({0.0f, 0.0f, 0.0f});
        const engine::Handle<engine::Button> button = card.button;
        const int step = card.step;
        Scale(*rect, 1.0f, delay).OnComplete([button, step] { ShowStep(step, button); });
        delay += kCardStepSeconds;
    }
    if (engine::RectTransform* close = closeButtonRt.Get()) {
        engine::Vec3 position = close->anchoredPosition3D();
        position.x = kCloseHiddenX;
        close->SetAnchoredPosition3D(position);
        const engine::Handle<engine::Button> button = closeButton;
        MoveCloseX(kCloseShownX, delay).OnComplete([button] { ShowStep(5, button); });
    }
}

// Shrinks the cards still shown and runs the action after the close button's slide. That slide has
// no delay, so the action comes after 0.35 s however many cards there are. The flaw flags must
// still be unchanged here, as they tell which cards to shrink.
void BePrettyCardPanel::HideAnimation(std::function<void()> action) {
    KillAnimations();
    leaving_ = true;
    const MakeupSculptData& look = DataManager::_playerData.makeupSculpt;
    float delay = 0.0f;
    for (auto [rect, left] : {std::pair{teethCardRT.Get(), look.isTeeth}, std::pair{acneCardRT.Get(), look.isAcne},
                              std::pair{glassesCardRT.Get(), look.isGlasses}}) {
        if (!left || rect == nullptr) continue;
        Scale(*rect, 0.0f, delay);
        delay += kCardStepSeconds;
    }
    const engine::Handle<BePrettyCardPanel> self(this);
    const auto act = [self, action = std::move(action)] {
        if (!self) return;
        // Released before the action, which may close this panel or open another.
        self->leaving_ = false;
        action();
    };
    // With no close button there is no slide to wait for, so the action runs before this call
    // returns.
    if (!closeButtonRt) {
        act();
        return;
    }
    MoveCloseX(kCloseHiddenX, 0.0f).OnComplete(act);
}

// Called as a button arrives. It does nothing unless the saved counter stands exactly at this step
// and the button is visible, so a player past the tutorial sees no mask.
void BePrettyCardPanel::ShowStep(int step, const engine::Handle<engine::Button>& target) {
    if (DataManager::_playerData.bePrettyGuide != step) return;
    engine::Button* button = target.Get();
    if (button == nullptr || !button->object().activeInHierarchy()) return;
    auto* rect = button->object().GetComponent<engine::RectTransform>();
    GuideMask* mask = GuideMask::Instance();
    if (rect == nullptr || mask == nullptr) return;
    mask->CreateCircleMaskoffset(*rect, 0.0f, nullptr);
    GameAnalyticsTool::TutorialEvents(GA_TutorialType::Pretty, step, engine::ProgressionStatus::Start);
}

// Ignores taps that are not the step due. With the counter at 2, a tap on the teeth card closes
// the mask, reports step 2 complete and leaves the counter at 3; a tap on the acne card changes
// nothing.
void BePrettyCardPanel::CompleteStep(int step) {
    int& guide = DataManager::_playerData.bePrettyGuide;
    if (guide != step) return;
    if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
    GameAnalyticsTool::TutorialEvents(GA_TutorialType::Pretty, step, engine::ProgressionStatus::Complete);
    guide = step + 1;
}

void BePrettyCardPanel::TeethCard() {
    if (leaving_) return;
    const engine::Handle<BePrettyCardPanel> self(this);
    HideAnimation([self] {
        // Cleared before the stage plays: its TimelineEnd opens the cards again only while one of
        // the three flags is set.
        DataManager::_playerData.makeupSculpt.isTeeth = false;
        UIManager::Close(PanelName::BePrettyCardPanel);
        if (BePrettyController* stage = self ? self->bePretty.Get() : nullptr) stage->TeethPlay();
    });
    // Static and free of panel state, so it works even when HideAnimation has already run its
    // action and closed the panel.
    CompleteStep(2);
}

void BePrettyCardPanel::AcneCard() {
    if (leaving_) return;
    const engine::Handle<BePrettyCardPanel> self(this);
    HideAnimation([self] {
        DataManager::_playerData.makeupSculpt.isAcne = false;
        UIManager::Close(PanelName::BePrettyCardPanel);
        if (BePrettyController* stage = self ? self->bePretty.Get() : nullptr) stage->AcnePlay();
    });
    CompleteStep(3);
}

void BePrettyCardPanel::GlassesCard() {
    if (leaving_) return;
    const engine::Handle<BePrettyCardPanel> self(this);
    HideAnimation([self] {
        DataManager::_playerData.makeupSculpt.isGlasses = false;
        UIManager::Close(PanelName::BePrettyCardPanel);
        if (BePrettyController* stage = self ? self->bePretty.Get() : nullptr) stage->GlassesPlay();
    });
    CompleteStep(4);
}

void BePrettyCardPanel::CloseButton() {
    if (leaving_) return;
    // No flaw is cleared on this way out, so the same cards are offered at the next Show.
    HideAnimation([] {
        UIManager::Close(PanelName::BePrettyCardPanel);
        UIManager::Open(PanelName::MainMenuPanel);
    });
    CompleteStep(5);
}

}  // namespace orvo
