#pragma once
// The hub panel (PanelName::MainMenuPanel): which home features are unlocked, the way on to the story,
// the story selection and the makeover cards, and the hub's steps of three tutorials.
//
// Show slides four groups in from their hidden places (0.35 s each; the pretty group 0.5 s later and only
// while a makeover card is left) and, when the play group has arrived, shows the hub's tutorial steps.
// A button tap slides the groups out and acts when the play group's slide-out ends; the story-selection
// button opens its panel over the hub without sliding. Once a slide-out has begun the hub takes no other
// tap until it has acted, so two quick taps never start two features. A locked feature's tap does
// nothing at all.
//
// Tutorial steps (mask on the button, the tutorial event with Start; its handler closes the mask, sends
// Complete and stores the next step), checked when the play group arrives in this order: Pretty 6 (play),
// KeepCat 1 (cat), KeepCat 4 (play), Deco 1 (house), Deco 9 (play); Pretty 1 (pretty button) when the
// pretty group arrives. A step is never masked on a button that is hidden or locked: the mask would take
// every touch and leave nothing to tap.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameAnalyticsTool.h"
#include "game/core/ui/UIBase.h"
#include "game/dressup/MainMenuButtonBase.h"

#include <functional>

namespace orvo {

class MainMenuController;

class MainMenuPanel : public engine::Cloneable<MainMenuPanel, UIBase> {
public:
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kPrettyDelaySeconds = 0.5f;

    // ---- set by the template --------------------------------------------------------------------
    engine::Color lockColor, lockShadowColor, unlockColor, unlockShadowColor;
    engine::Handle<MainMenuButtonBase> mainButton, clothButton, decoButton, petButton;
    engine::Handle<engine::Button> epButton, playButton, prettyButton;
    engine::Handle<engine::RectTransform> menuPanel, epPanel, playPanel, prettyPanel;
    engine::Handle<engine::RectTransform> prettyNotice;  // the attention badge on the pretty button

    // ---- taken by Init / Show -----------------------------------------------------------------------
    engine::Vec3 menuOrigin, menuPosition, epOrigin, epPosition, playOrigin, playPosition, prettyOrigin,
        prettyPosition;
    engine::Handle<MainMenuController> mainMenu;  // found in the scene on every show

    // ---- the panel cycle ------------------------------------------------------------------------------
    void Init() override;
    void Show() override;

    // ---- the buttons --------------------------------------------------------------------------------
    void MainButton() { PlayButton(); }
    void PlayButton();
    void ClothButton();
    void DecoButton();
    void PetButton();
    void PrettyButton();
    void EpButton();

    // A slide-out is under way: the hub waits for it to act.
    bool IsLeaving() const { return leaving_; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SlideIn();
    void HideTween(std::function<void()> action);
    engine::Tween Move(engine::RectTransform& rect, engine::Vec3 to);
    void KillSlides();
    void PlayGroupArrived();
    void PrettyGroupArrived();
    void StartWiggle();
    static void ShowStep(GA_TutorialType type, int& guide, int step, engine::RectTransform* target);
    static void CompleteStep(GA_TutorialType type, int& guide, int step);

    bool leaving_ = false;
};

}  // namespace orvo
