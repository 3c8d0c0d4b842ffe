#pragma once
// EventPenetrate: the hit-test filter of the tutorial mask's full-screen image. The mask swallows every
// touch except those inside its target's rectangle, which pass on to the control below, so the player
// can reach only the control the tutorial points at.
//
// The whole rectangle of the target counts, also for a circular hole: a touch at a corner of the target
// that the circle leaves dark still reaches the target.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace orvo {

class EventPenetrate : public engine::Cloneable<EventPenetrate, engine::Behaviour>, public engine::HitTestFilter {
public:
    // The control that touches may reach; none: the mask takes every touch.
    engine::Handle<engine::Object> target;

    void SetTargetImage(engine::Object* tg) { target = tg; }

    // True (the mask takes the touch) unless the point lies inside the target's rectangle, seen through
    // `camera`, the event camera of the mask's canvas.
    bool IsRaycastLocationValid(engine::Vec2 screenPoint, const engine::UICamera* camera) const override;

    void RemapReferences(const engine::CloneMap& map) override { target = map.Remap(target); }
};

}  // namespace orvo
