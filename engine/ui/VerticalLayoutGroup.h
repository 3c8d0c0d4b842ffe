#pragma once
// VerticalLayoutGroup: stacks the rectangles of its object's children from the top down, `spacing`
// apart, and makes the object as tall as the stack (the content of a vertical scroll view).
//
// Headless: the layout is applied when Layout() is called (by a template, or by a panel after it
// resized a child), never per frame. Children keep their width and horizontal place; each is anchored
// and pivoted at its top edge. Inactive children and children without a RectTransform take no room.
#include "engine/core/Behaviour.h"

namespace engine {

class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, Behaviour> {
public:
    // ---- settings ------------------------------------------------------------------------------
    float spacing = 0.0f;     // between two children
    float paddingTop = 0.0f;  // above the first child
    float paddingBottom = 0.0f;

    // Places the children and sets the object's height to the stack's.
    void Layout();
};

}  // namespace engine
