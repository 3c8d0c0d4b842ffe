/*
 * Looks up the rectangle and canvas afresh on each call, so a graphic moved under another canvas
 * finds the new one.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return object().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    for (const Object* o = &object(); o != nullptr; o = o->parent()) {
        if (Canvas* found = o->GetComponent<Canvas>()) return found;
    }
    return nullptr;
}

}  // namespace engine
