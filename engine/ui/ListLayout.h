#pragma once
// ListLayout: lines up the children of a list's content in their sibling order (a closet's items).
//
// On the content object of a scrolling list (ScrollRect.h), it places each child that is switched on
// (activeSelf) and has a RectTransform one after the other along its axis, in sibling order: top to
// bottom for Vertical, left to right for Horizontal, `padding` from the content's edges and `spacing`
// apart, centred across the axis. Moving a child among its siblings (Object::SetSiblingIndex, a sort)
// moves it in the list. With fitContent the content's length along the axis becomes what its children
// need, so the scroll rect scrolls exactly over them (the content's pivot decides which edge stays put:
// a vertical list usually has its pivot at the top).
//
// It lays out every frame while live (no allocation) and at once on Rebuild(), for code that reads the
// positions right after changing the list (or lays out a template, which is never live). Rotations of
// the children are ignored; their scale is taken into account.
#include "engine/core/Behaviour.h"

namespace engine {

class ListLayout : public Cloneable<ListLayout, Behaviour> {
public:
    enum class Axis { Vertical, Horizontal };

    // ---- settings ------------------------------------------------------------------------------
    Axis axis = Axis::Vertical;
    float spacing = 0.0f;
    float padding = 0.0f;
    bool fitContent = true;

    // Places the children now.
    void Rebuild();

    void OnUpdate() override { Rebuild(); }
};

}  // namespace engine
