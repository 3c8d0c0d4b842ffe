#pragma once
// A drag-follow image with a swipe hint: until the first touch a hint hand loops over the area (fade in
// while moving from (-160, -100) to (180, 50) in 1.6 s, wait 1 s, fade out: 2.9 s a cycle); the first
// touch ends the hint for good. While a finger is down the image follows it, and fades out in 0.5 s after
// release. Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace orvo::KeepCat {

class FollowMouse : public engine::Cloneable<FollowMouse, engine::Behaviour>,
                    public engine::PointerDownHandler,
                    public engine::PointerUpHandler,
                    public engine::DragHandler {
public:
    static constexpr float kHintCycleSeconds = 2.9f;

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::RectTransform> canvas;  // pointer positions are converted into this rectangle
    engine::Handle<engine::RectTransform> imgRect;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    engine::Handle<engine::RectTransform> touchHandObject;
    engine::Handle<engine::CanvasGroup> touchHandGroup;

    // ---- run state ----------------------------------------------------------------------------------
    engine::Vec2 offest{};
    engine::Sequence seq;

    void OnBeforeFirstFrame() override;
    void TouchHandAni();
    bool IsHinting() const { return seq.IsActive(); }

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;
    void OnEndDrag(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool PointerToLocal(const engine::PointerEventData& event, engine::Vec2& local) const;
    void FadeImage(float alpha);
};

}  // namespace orvo::KeepCat
