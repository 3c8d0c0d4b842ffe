/*
 * Shows an image under the pointer while it is held down, and a looping hand that demonstrates the
 * gesture until the first press. A press ends the demonstration, puts the image at the pointer and
 * fades it in; dragging moves it and release fades it out. Pointer positions are converted to the
 * canvas's local space before they are applied to the image.
 */
#include "game/home/cat/FollowMouse.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UICamera.h"
#include "game/home/cat/CatTweens.h"

namespace orvo::KeepCat {

void FollowMouse::OnBeforeFirstFrame() {
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    TouchHandAni();
}

void FollowMouse::TouchHandAni() {
    // Ends the earlier loop, so calling this again does not leave two sequences moving the same
    // hand.
    seq.Kill();
    engine::RectTransform* hand = touchHandObject.Get();
    engine::CanvasGroup* group = touchHandGroup.Get();
    if (hand == nullptr || group == nullptr) return;
    seq = engine::TweenRunner::Main().CreateSequence(engine::Handle<engine::HandleTarget>(this));
    // Runs at the start of each pass and puts the hand back at its starting point, invisible,
    // before the fade-in.
    seq.AppendCallback([hand, group] {
           group->SetAlpha(0.0f);
           hand->object().SetActive(true);
           hand->SetAnchoredPosition3D({-160.0f, -100.0f, 0.0f});
       })
        .Append(Fade(*group, 1.0f, 0.3f))
        .Join(MoveAnchored3D(*hand, {180.0f, 50.0f, 0.0f}, 1.6f))
        .AppendInterval(1.0f)
        .Append(Fade(*group, 0.0f, 0.3f))
        .AppendCallback([hand, group] {
            group->SetAlpha(0.0f);
            hand->object().SetActive(false);
        })
        .SetLoops(-1);
}

bool FollowMouse::PointerToLocal(const engine::PointerEventData& event, engine::Vec2& local) const {
    // Without a canvas there is no space to convert into; callers must not use `local` after a
    // false result.
    if (!canvas) return false;
    return engine::RectTransform::ScreenPointToLocalPointInRectangle(*canvas, event.position,
                                                                     event.pressEventCamera.Get(), local);
}

void FollowMouse::FadeImage(float alpha) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) return;
    // A quick release can come during the 0.5 second fade-in; without this, two tweens would write
    // the same alpha.
    KillTweens(*group);
    Fade(*group, alpha, 0.5f);
}

void FollowMouse::OnPointerDown(const engine::PointerEventData& event) {
    engine::Log::Info("按下");
    seq.Kill();
    // The sequence may be stopped in the middle of a pass, before its closing callback hides the
    // hand, so it is hidden here.
    if (touchHandObject) touchHandObject->object().SetActive(false);
    engine::Vec2 point;
    if (PointerToLocal(event, point) && imgRect) {
        imgRect->SetAnchoredPosition(point);
        offest = imgRect->anchoredPosition() - point;
        engine::Log::Info("offest " + std::to_string(offest.x) + ", " + std::to_string(offest.y));
    }
    FadeImage(1.0f);
}

void FollowMouse::OnDrag(const engine::PointerEventData& event) {
    engine::Vec2 point;
    if (PointerToLocal(event, point) && imgRect) imgRect->SetAnchoredPosition(point + offest);
}

void FollowMouse::OnEndDrag(const engine::PointerEventData&) { offest = {}; }

void FollowMouse::OnPointerUp(const engine::PointerEventData&) { FadeImage(0.0f); }

void FollowMouse::RemapReferences(const engine::CloneMap& map) {
    Behaviour::RemapReferences(map);
    canvas = map.Remap(canvas);
    imgRect = map.Remap(imgRect);
    canvasGroup = map.Remap(canvasGroup);
    touchHandObject = map.Remap(touchHandObject);
    touchHandGroup = map.Remap(touchHandGroup);
}

}  // namespace orvo::KeepCat
