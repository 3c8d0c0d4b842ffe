#pragma once
// RectMask: clips touches to its own rectangle (the viewport of a scrolling list).
//
// Put on an object with a RectTransform, it makes every graphic on that object and below it hit only
// inside its rectangle: an item scrolled out of the viewport can no longer be tapped, and the event
// system's list of reachable buttons (EventSystem::CollectClickableButtons) leaves it out. Nothing is
// drawn, so it clips touches only; ScrollRect::IsInView tells what a player would see.
#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectMask : public Cloneable<RectMask, Behaviour>, public HitTestFilter {
public:
    bool IsRaycastLocationValid(Vec2 screenPoint, const UICamera* camera) const override;
};

}  // namespace engine
