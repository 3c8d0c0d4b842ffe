#pragma once
// The makeover cards (PanelName::BePrettyCardPanel): one card per flaw the heroine still has (teeth,
// acne, glasses) and a close button, with steps 2 to 5 of the Pretty tutorial.
//
// Show grows the cards in one after another (0.35 s each, 0.1 s apart) and then slides the close button
// in; each arrival shows its tutorial step when the step is due. A tap shrinks the cards and slides the
// close button out; when that slide ends a card clears its flaw, closes the panel and plays its makeover
// on the be-pretty stage, and the close button closes the panel and opens the hub. Once a tap has begun
// the hide, the panel takes no other tap until it has acted: one tap, one makeover.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UIBase.h"

#include <functional>

namespace orvo {

class BePrettyController;

class BePrettyCardPanel : public engine::Cloneable<BePrettyCardPanel, UIBase> {
public:
    static constexpr float kGrowSeconds = 0.35f;
    static constexpr float kCardStepSeconds = 0.1f;
    static constexpr float kCloseHiddenX = -115.0f;
    static constexpr float kCloseShownX = 115.0f;

    // ---- set by the template --------------------------------------------------------------------
    engine::Handle<engine::Button> teethCard, acneCard, glassesCard, closeButton;

    // ---- taken by Init / Show -----------------------------------------------------------------------
    engine::Handle<engine::RectTransform> teethCardRT, acneCardRT, glassesCardRT, closeButtonRt;
    engine::Handle<engine::Object> teethCardBase, acneCardBase, glassesCardBase;  // a card's parent
    engine::Handle<BePrettyController> bePretty;

    void Init() override;
    void Show() override;

    void TeethCard();
    void AcneCard();
    void GlassesCard();
    void CloseButton();

    // A hide is under way: the panel waits for it to act.
    bool IsLeaving() const { return leaving_; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void ShowAnimation();
    void HideAnimation(std::function<void()> action);
    void KillAnimations();
    engine::Tween Scale(engine::RectTransform& rect, float to, float delay);
    engine::Tween MoveCloseX(float to, float delay);
    static void ShowStep(int step, const engine::Handle<engine::Button>& target);
    static void CompleteStep(int step);

    bool leaving_ = false;
};

}  // namespace orvo
