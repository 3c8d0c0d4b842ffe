#pragma once
// The ad bubble: a coin button that drifts from one edge of the screen to another, its coin image
// spinning, and offers a rewarded video ("Bubble Button") worth 450 cash on every tap. The closet, the
// house and the cat rooms open it alongside themselves and close it with themselves:
//     UIManager::Open(PanelName::ADBubblePanel);   ...   UIManager::Close(PanelName::ADBubblePanel);
// (AdOverlays.h opens and closes it together with the ad break.)
//
// The drift runs on game time, frame by frame while the panel is shown: straight lines at moveSpeed
// canvas units a second to a random point on an edge of the panel, 100 units in from its border, never
// the same edge twice in a row. It does not pause the game. Main thread only.
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace orvo {

class ADBubblePanel : public engine::Cloneable<ADBubblePanel, UIBase> {
public:
    static constexpr int kVideoCash = 450;
    static constexpr float kEdgeInset = 100.0f;
    static constexpr float kCoinDegreesPerSecond = -65.0f;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Button> btn_adsCoin;
    float moveSpeed = 2;
    bool isFloating = true;  // the drift goes on (nothing clears it)
    engine::Handle<engine::RectTransform> moneyImage;  // the coin image that spins

    // ---- run state ----------------------------------------------------------------------------------
    float screenX = 0, screenY = 0;  // half the panel's size less the inset: the drift's bounds
    engine::Vec2 curTarget{};

    // The coin button's rectangle (none without a button).
    engine::RectTransform* adsCoin() const;

    void Init() override;
    // Base Show, then the drift starts from where the coin stands.
    void Show() override;
    void Hide() override;

    // The coin's tap: the video, and on its payout 450 cash.
    void BtnAdsCoinOnClick();
    // A random point on an edge other than `curEdge` (which becomes that edge): 0 top, 1 bottom,
    // 2 left, 3 right.
    engine::Vec2 GetRandomTarget(int& curEdge);

    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void NextLeg();

    engine::Vec2 start_{};
    float duration_ = 0;
    float t_ = 0;
    int edge_ = 0;
    bool drifting_ = false;
    bool bound_ = false;
};

}  // namespace orvo
