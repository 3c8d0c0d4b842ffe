#pragma once
// WelcomePanel: the popup that asks the player to accept the terms of service.
//
// It pops in after 0.7 s (the box scales up in 0.3 s while the panel fades in over 0.2 s), and its
// buttons do nothing until then. Accepting stores GameData.isOpenTermsOfService at once (the settings
// record alone is saved at the tap), then the box shrinks and the panel fades and closes 0.5 s later.
// While it is up the banner ad shows; a medium rectangle that was up when it opened comes back when it
// hides. Animations run on game time. Opened under PanelName.WelcomePanel; nothing in the start-up
// opens it.
//
// The ads are reached through `ads`, filled where the game is put together (core knows no ads).
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UIBase.h"

#include <functional>
#include <string>

namespace orvo {

class WelcomePanel : public engine::Cloneable<WelcomePanel, UIBase> {
public:
    struct Ads {
        std::function<bool()> isShowMRec;
        std::function<void(const std::string&)> showBanner;
        std::function<void(const std::string&)> showMRec;
    };
    static inline Ads ads;

    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::RectTransform> popup;
    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Button> termsButton;

    bool isShowMRec = false;
    bool isClick = false;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OpenURL();
    void OKButton();

    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Sequence sequence_;
};

}  // namespace orvo
