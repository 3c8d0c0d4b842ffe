#pragma once
// The two gem popups of the episode player.
//
// NeedGemsPanel: opened by the out-of-gems rotation when a gem choice is short. It offers 30 gems for a
// rewarded video ("NeedGems"), or closing (which lowers PlayerData.needGemsCount). After its first paid
// video (PlayerData.isNeedGems) the rotation shows the shop instead, for good. Paused under
// PauseCaller::NeedGems while shown; the card fades and scales in and out on unscaled time, and the close
// button does nothing while it moves (the video offer always works).
//
// GiftGemPanel: opened at the start of every episode from the fourth on until collected once
// (PlayerData.isGiftGem); collecting gives 10 gems. It stays transparent for 1.5 s while the episode runs
// on, then pauses the game (PauseCaller::GiftGemPanel) and fades in.
//
// Both hide completely whenever the panel manager closes them (it has already pooled them): the pending
// entrance is dropped, so no pause outlives the popup. A payout is saved at once. Main thread only.
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace orvo {

class NeedGemsPanel : public engine::Cloneable<NeedGemsPanel, UIBase> {
public:
    static constexpr int kVideoGems = 30;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> ferrButton;  // the video offer
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::RectTransform> popup;  // the card that scales

    // ---- run state ----------------------------------------------------------------------------------
    bool isClick = false;  // animating: the close button does nothing

    // Run after a paid video, to restart the episode's out-of-gems rotation (filled where the game is put
    // together; empty outside an episode).
    static inline std::function<void()> needGemsBuy;

    void Init() override;
    void Show() override;
    void Hide() override;

    void CloseButton();
    void FerrButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    static void VideoRewarded();
    engine::Sequence sequence_;
    bool hiding_ = false;
    bool bound_ = false;
};

class GiftGemPanel : public engine::Cloneable<GiftGemPanel, UIBase> {
public:
    static constexpr int kGiftGems = 10;
    static constexpr float kWaitSeconds = 1.5f;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Button> collectButton;
    engine::Handle<engine::CanvasGroup> group;  // added in Init when the template has none

    // ---- run state ----------------------------------------------------------------------------------
    bool isClick = false;  // collected during this showing

    void Init() override;
    void Show() override;
    void Hide() override;

    void CollectButton();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Sequence sequence_;
    engine::Tween collectFade_;
    bool bound_ = false;
};

}  // namespace orvo
