/*
 * Runs the tutorial mask as one reusable live object. The shape methods work out the hole in
 * canvas coordinates and hand a step to ShowGuideMask, which makes the mask if none is live and
 * then runs the step at once; the step sets the touch target and the material. OnUpdate finishes
 * the job: it shrinks a circle or picks up a rectangle's flag, then runs the stored callback. Both
 * shapes share Tweencallback, so the callback of a new shape replaces one still pending.
 */
#include "game/core/ui/GuideMask.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace orvo {

GuideMask* GuideMask::Instance() { return instance_.Get(); }

// ---- the live mask -------------------------------------------------------------------------------------

void GuideMask::ShowGuideMask(const std::function<void()>& step) {
    // Stops a circle still shrinking, since OnUpdate would otherwise go on changing the third
    // origin component, which is the right edge once a rectangle is set. A circle step turns it on
    // again.
    ShowTween = false;
    // _rectTrans doubles as the sign that a mask is live: while it is set, a new step reuses the
    // mask, its colour and its listeners.
    if (!_rectTrans && guideObject) {
        engine::Object& mask = engine::Object::Instantiate(*guideObject, &object(), true);
        mask.SetAsFirstSibling();
        mask.SetActive(true);
        guide = &mask;
        _rectTrans = mask.GetComponent<engine::RectTransform>();
        _rawImage = mask.GetComponent<engine::Image>();
        if (engine::Image* image = _rawImage.Get()) {
            image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
            _materia = image->material();
        }
        ev = mask.GetComponent<EventPenetrate>();
        button_ = mask.GetComponent<engine::Button>();
    }
    // Runs before this method returns, so the steps may capture their caller's locals by
    // reference. It also runs when no mask could be made, hence the handle checks inside the
    // steps.
    step();
}

void GuideMask::SetMaterial(float maskType, engine::Vec4 origin) {
    if (!_materia) return;
    _materia->SetFloat(kMaskType, maskType);
    _materia->SetVector(kOrigin, origin);
}

// ---- circles -------------------------------------------------------------------------------------------

void GuideMask::CreateCircleMaskoffset(engine::RectTransform& target, float offset, std::function<void()> done) {
    CreateCircleMaskoffset(&target, offset, std::move(done));
}

void GuideMask::CreateCircleMaskoffset(engine::RectTransform* target, float offset, std::function<void()> done) {
    if (target == nullptr) return;
    HideHints();
    const engine::Vec2 centre = GetTargetCenter(*target);
    // A target of 300 by 400 canvas units has a diagonal of 500, so its radius is 250; with offset
    // 10 the circle shrinks from 1260 towards 260.
    const float radius = GetTargetRad(*target) + offset;
    CreateCircleMask(centre, radius, target);
    Tweencallback = std::move(done);
    if (engine::RectTransform* marker = hideObject.Get()) {
        // The marker takes the target's x and y but keeps its own z, so its depth does not change.
        const engine::Vec3 at = target->position();
        marker->SetPosition({at.x, at.y, marker->position().z});
        marker->object().SetActive(true);
    }
}

void GuideMask::CreateCircleMaskPos(engine::RectTransform* target, float offset, float x, float y,
                                    std::function<void()> done) {
    if (target == nullptr) return;
    // The shift moves only the drawn circle. Touches are still tested against the target's own,
    // unshifted rectangle.
    const engine::Vec2 centre = GetTargetCenter(*target, x, y);
    const float radius = GetTargetRad(*target) + offset;
    CreateCircleMask(centre, radius, target);
    Tweencallback = std::move(done);
}

// Leaves Tweencallback alone; the callers above store theirs afterwards, which is early enough
// because only OnUpdate runs it.
void GuideMask::CreateCircleMask(engine::Vec2 centre, float radius, engine::RectTransform* target) {
    ShowGuideMask([&] {
        ShowTween = true;
        // A rectangle's callback still due would otherwise run this circle's callback before the circle
        // has settled, and again when it settles.
        callback = false;
        if (ev) ev->target = target != nullptr ? &target->object() : nullptr;
        if (_rectTrans) _rectTrans->SetSizeDelta({0.0f, 0.0f});
        CurRadNum = radius;
        SetMaterial(0.0f, {centre.x, centre.y, radius + kCircleStartMargin, 20.0f});
    });
}

// ---- rectangles ----------------------------------------------------------------------------------------

void GuideMask::CreateRectangleMask(engine::RectTransform* target, std::function<void()> done) {
    if (target != nullptr) {
        std::array<engine::Vec3, 4> corners;
        target->GetWorldCorners(corners);
        CreateRectangleMaskRect(WorldToCanvasPos(corners[0]), WorldToCanvasPos(corners[2]), target);
    } else {
        // An empty rectangle together with an empty touch target: nothing is cut out and no touch
        // passes. The callback still comes due on the next update.
        CreateRectangleMaskRect({0.0f, 0.0f}, {0.0f, 0.0f}, nullptr);
    }
    Tweencallback = std::move(done);
}

void GuideMask::CreateRectangleMaskRect(engine::Vec2 pos1, engine::Vec2 pos2, engine::RectTransform* target) {
    ShowGuideMask([&] {
        callback = true;
        if (ev) ev->target = target != nullptr ? &target->object() : nullptr;
        if (_rectTrans) _rectTrans->SetSizeDelta({0.0f, 0.0f});
        SetMaterial(1.0f, {pos1.x, pos1.y, pos2.x, pos2.y});
    });
}

// ---- other steps ---------------------------------------------------------------------------------------

void GuideMask::CreateMaskClick(std::function<void()> Clickcallback, std::function<void()> done, bool black) {
    // The touch target is not changed here, so taps inside a former target's rectangle still pass
    // by the button unless SetTargetNil was called. `done` runs directly and is never stored in
    // Tweencallback.
    ShowGuideMask([&] {
        if (guide) {
            if (engine::Image* image = _rawImage.Get()) {
                // This tint lasts until the mask is closed, as only a newly made mask is set to
                // white.
                image->SetColor(black ? engine::Color{0.0f, 0.0f, 0.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
            }
            if (engine::Button* button = button_.Get()) {
                button->onClick.RemoveAllListeners();
                if (Clickcallback) button->onClick.AddListener(std::move(Clickcallback));
            }
        }
        if (done) done();
    });
}

void GuideMask::SetText1(GuideText guideText) { ShowHint(textLocalize1, guideText); }

void GuideMask::SetText2(GuideText guideText) { ShowHint(textLocalize2, guideText); }

void GuideMask::ShowHint(const engine::Handle<engine::LocalizedText>& hint, GuideText guideText) {
    engine::LocalizedText* text = hint.Get();
    if (text == nullptr) return;
    text->object().SetActive(true);
    text->SetTerm(std::string(GuideTextTerm(guideText)));
}

void GuideMask::HideHints() {
    if (textLocalize1) textLocalize1->object().SetActive(false);
    if (textLocalize2) textLocalize2->object().SetActive(false);
}

void GuideMask::SetTargetNil() {
    if (ev) ev->target = nullptr;
}

void GuideMask::CloseGuideMask() {
    // Makes a second call harmless, including the one from OnDestroyed after a step was already
    // closed.
    if (!_rectTrans) return;
    HideHints();
    _rawImage.Reset();
    // Emptied at once so that a step started later in the same frame makes a new mask and does not
    // reuse the one about to be destroyed.
    _rectTrans.Reset();
    // The closed step's callback must never run: the reset shape below would otherwise read as a
    // settled circle (radius 0) on the next frame, and a rectangle's due callback would still fire.
    ShowTween = false;
    callback = false;
    Tweencallback = nullptr;
    SetMaterial(1.0f, {0.0f, 0.0f, 0.0f, 0.0f});
    if (hideObject) hideObject->object().SetActive(false);
    if (engine::Object* mask = guide.Get()) {
        // Destruction waits for the end of the frame; the mask must stop taking touches now.
        mask->SetActive(false);
        engine::Object::Destroy(*mask);
    }
    guide.Reset();
    button_.Reset();
}

// ---- coordinates ---------------------------------------------------------------------------------------

engine::Canvas* GuideMask::GuideCanvas() {
    // Takes the nearest canvas at or above this object and caches it; the search runs again if the
    // cached one is gone.
    if (!_canvas) {
        for (engine::Object* o = &object(); o != nullptr; o = o->parent()) {
            if (auto* canvas = o->GetComponent<engine::Canvas>()) {
                _canvas = canvas;
                break;
            }
        }
    }
    return _canvas.Get();
}

engine::Vec2 GuideMask::WorldToCanvasPos(engine::Vec3 world) {
    engine::Canvas* canvas = GuideCanvas();
    if (canvas == nullptr) return {world.x, world.y};
    const auto* canvasRect = canvas->object().GetComponent<engine::RectTransform>();
    if (canvasRect == nullptr) return {world.x, world.y};
    // World positions of UI are screen positions only on an overlay canvas; a camera canvas (the UI
    // layers and the guide canvas share the UI camera) goes through its camera both ways.
    const engine::UICamera* camera = canvas->eventCamera();
    const engine::Vec2 screen = engine::RectTransform::WorldToScreenPoint(camera, world);
    engine::Vec2 local{};
    // A point that cannot be projected onto the canvas counts as the canvas origin.
    if (!engine::RectTransform::ScreenPointToLocalPointInRectangle(*canvasRect, screen, camera, local)) return {};
    return local;
}

engine::Vec2 GuideMask::GetTargetCenter(const engine::RectTransform& rect, float x, float y) {
    std::array<engine::Vec3, 4> c;
    rect.GetWorldCorners(c);
    // Corner 0 is the bottom left, 1 the top left and 3 the bottom right. With corners (2, 1), (2,
    // 3) and (6, 1) the centre is (4, 2). The sum holds for rectangles that are not rotated.
    const engine::Vec3 centre{c[0].x + (c[3].x - c[0].x) * 0.5f + x, c[0].y + (c[1].y - c[0].y) * 0.5f + y, c[0].z};
    return WorldToCanvasPos(centre);
}

float GuideMask::GetTargetRad(const engine::RectTransform& rect) {
    std::array<engine::Vec3, 4> c;
    rect.GetWorldCorners(c);
    // Measured after conversion, so the canvas's scale is already in the result. The circle passes
    // through the target's corners and so encloses the whole rectangle.
    return (WorldToCanvasPos(c[2]) - WorldToCanvasPos(c[0])).Length() * 0.5f;
}

// ---- hooks ---------------------------------------------------------------------------------------------

void GuideMask::OnCreated() { instance_ = this; }

void GuideMask::OnUpdate() {
    if (ShowTween && _materia) {
        // The material holds the only copy of the current radius, in z. The check comes before the
        // shrinking: at 0.02 s a frame the gap falls by 30% each time, 1000, 700, 490 and so on,
        // drops below 25 after 11 frames, and the twelfth runs the callback.
        engine::Vec4 origin = _materia->GetVector(kOrigin);
        if (origin.z <= CurRadNum + kCircleSettleMargin) {
            // Cleared before the callback runs, which may start the next step's circle; the callback
            // is moved out first so that a new step replacing it does not destroy it mid-call.
            ShowTween = false;
            std::function<void()> done = std::move(Tweencallback);
            Tweencallback = nullptr;
            if (done) done();
            // Ends the frame here, so a rectangle set by the callback waits for the next update
            // and does not fire in this one.
            return;
        }
        const float t = std::clamp(engine::Time::Main().deltaTime() * kCircleShrinkRate, 0.0f, 1.0f);
        origin.z += (CurRadNum - origin.z) * t;
        _materia->SetVector(kOrigin, origin);
    }
    if (callback) {
        // Cleared before the call, because the callback may set another rectangle, whose flag must
        // survive until the next frame.
        callback = false;
        std::function<void()> done = std::move(Tweencallback);
        Tweencallback = nullptr;
        if (done) done();
    }
}

void GuideMask::OnDestroyed() {
    CloseGuideMask();
    // Only the registered component clears the registration, so one created later stays reachable.
    if (instance_.Get() == this) instance_.Reset();
}

void GuideMask::RemapReferences(const engine::CloneMap& map) {
    guideObject = map.Remap(guideObject);
    textLocalize1 = map.Remap(textLocalize1);
    textLocalize2 = map.Remap(textLocalize2);
    hideObject = map.Remap(hideObject);
    _canvas = map.Remap(_canvas);
}

}  // namespace orvo
