#pragma once
// The tutorial mask: darkens the whole screen except for a circular or rectangular hole over one
// control, and lets touches through only inside that control's rectangle (EventPenetrate).
//
// GuideMask is a component of the guide canvas, a kept object made at start-up, and is reached through
// Instance(). A tutorial step is, for a caller:
//     if (GuideMask* mask = GuideMask::Instance()) mask->CreateCircleMaskoffset(button, 0, nullptr);
//     if (GuideMask* mask = GuideMask::Instance()) mask->SetText1(GuideText::GetMoreStars);   // optional
//     ...
//     if (GuideMask* mask = GuideMask::Instance()) mask->CloseGuideMask();
//
// A circle opens 1000 units outside the target's radius and closes, each frame of game time, the
// fraction min(1, 15 x frame time) of the remaining gap; the step's callback runs once, on the first
// frame that finds the radius within 25 units of the target's. A rectangle is set at once and its
// callback runs on the next frame. While the game is frozen a circle does not shrink and its callback
// waits. A new shape while a mask shows reuses the live mask and replaces shape, target and callback;
// CloseGuideMask destroys the live mask, and a callback of a closed step never runs.
//
// The hole's shape goes to the mask image's material: "_MaskType" (0 circle, 1 rectangle) and "_Origin"
// in the guide canvas's local coordinates, circle (centre x, centre y, radius, 20), rectangle (left,
// bottom, right, top). Main thread only.
#include "game/core/ui/EventPenetrate.h"
#include "game/core/ui/GuideText.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <memory>

namespace orvo {

class GuideMask : public engine::Cloneable<GuideMask, engine::Behaviour> {
public:
    // Names of the mask material's properties.
    static constexpr const char* kMaskType = "_MaskType";
    static constexpr const char* kOrigin = "_Origin";
    // A circle starts this far outside its target radius.
    static constexpr float kCircleStartMargin = 1000.0f;
    // A circle has settled once its radius is within this of the target radius.
    static constexpr float kCircleSettleMargin = 25.0f;
    // Fraction of the remaining gap closed per second of game time (capped at the whole gap per frame).
    static constexpr float kCircleShrinkRate = 15.0f;

    // ---- the instance -------------------------------------------------------------------------------
    // The live component, registered when it is created; nullptr when there is none.
    static GuideMask* Instance();

    // ---- set by the template ------------------------------------------------------------------------
    engine::Handle<engine::Object> guideObject;            // the mask template (image, button, EventPenetrate)
    engine::Handle<engine::LocalizedText> textLocalize1;   // hint texts, hidden unless set
    engine::Handle<engine::LocalizedText> textLocalize2;
    engine::Handle<engine::RectTransform> hideObject;      // the marker put on a circle's target

    // ---- state --------------------------------------------------------------------------------------
    engine::Handle<engine::Object> guide;                  // the live mask; empty when no mask shows
    engine::Handle<engine::Image> _rawImage;
    engine::Handle<engine::RectTransform> _rectTrans;
    std::shared_ptr<engine::Material> _materia;            // the live mask's material itself
    engine::Handle<EventPenetrate> ev;
    engine::Handle<engine::Canvas> _canvas;                // the guide canvas, found on first use
    bool ShowTween = false;                                // a circle is shrinking
    float CurRadNum = 0.0f;                                // the radius the circle shrinks to
    std::function<void()> Tweencallback;                   // the step's callback, run once when settled
    bool callback = false;                                 // a rectangle was set; its callback is due

    // ---- circles --------------------------------------------------------------------------------------
    // The usual step: a circle around `target` (radius = half its diagonal + offset), the hints hidden
    // and the marker on the target. `callback` may be empty. The pointer form does nothing for nullptr.
    void CreateCircleMaskoffset(engine::RectTransform& target, float offset, std::function<void()> callback);
    void CreateCircleMaskoffset(engine::RectTransform* target, float offset, std::function<void()> callback);
    // A circle around the target's centre shifted by (x, y) world units; hints and marker stay as they are.
    void CreateCircleMaskPos(engine::RectTransform* target, float offset, float x, float y,
                             std::function<void()> callback);
    // A circle at `centre` (guide canvas coordinates) shrinking to `radius`; touches reach `target` only.
    void CreateCircleMask(engine::Vec2 centre, float radius, engine::RectTransform* target);

    // ---- rectangles -----------------------------------------------------------------------------------
    // A hole exactly over the target's rectangle; nullptr: no hole and every touch is taken.
    void CreateRectangleMask(engine::RectTransform* target, std::function<void()> callback);
    void CreateRectangleMask(engine::RectTransform& target, std::function<void()> callback) {
        CreateRectangleMask(&target, std::move(callback));
    }
    // A hole from `pos1` (bottom-left) to `pos2` (top-right), guide canvas coordinates.
    void CreateRectangleMaskRect(engine::Vec2 pos1, engine::Vec2 pos2, engine::RectTransform* target);

    // ---- other steps ----------------------------------------------------------------------------------
    // Makes the mask itself a button: opaque black when `black`, else invisible; a tap on it runs
    // `Clickcallback` (replacing any earlier listener); then `callback` runs at once. The hole stays.
    void CreateMaskClick(std::function<void()> Clickcallback, std::function<void()> callback, bool black);
    // Show hint text 1 (or 2) with the member's term.
    void SetText1(GuideText guideText);
    void SetText2(GuideText guideText);
    // The mask takes every touch, the former target's included.
    void SetTargetNil();
    // Ends the step: hints and marker hidden, the live mask destroyed, the pending callback dropped.
    // Nothing when no mask shows.
    void CloseGuideMask();

    // ---- coordinates ----------------------------------------------------------------------------------
    // A world point as a local point of the guide canvas's rectangle (origin at its centre).
    engine::Vec2 WorldToCanvasPos(engine::Vec3 world);
    // The centre of `rect`, shifted by (x, y) world units, in guide canvas coordinates.
    engine::Vec2 GetTargetCenter(const engine::RectTransform& rect, float x = 0.0f, float y = 0.0f);
    // Half the diagonal of `rect` in guide canvas units.
    float GetTargetRad(const engine::RectTransform& rect);

    // ---- hooks ----------------------------------------------------------------------------------------
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Makes the live mask when none shows, then runs `step`.
    void ShowGuideMask(const std::function<void()>& step);
    engine::Canvas* GuideCanvas();
    void ShowHint(const engine::Handle<engine::LocalizedText>& hint, GuideText guideText);
    void HideHints();
    void SetMaterial(float maskType, engine::Vec4 origin);

    engine::Handle<engine::Button> button_;  // the live mask's own button

    static inline engine::Handle<GuideMask> instance_;
};

}  // namespace orvo
