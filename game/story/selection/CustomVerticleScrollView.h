#pragma once
// A vertical carousel prototype that nothing in the game uses. Its items are the children carrying
// Item, in sibling order, read when it is created together with the first item's height and y. A drag
// moves every item by the pointer's vertical movement; while dragging upward, once the first item is at
// or above its start the last item is placed one height below the one before it, and once the first
// item has risen a full height it moves one height below the last and becomes last. Release does
// nothing.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace orvo {

// An entry of the prototype; it carries nothing of its own.
class Item : public engine::Cloneable<Item, engine::Behaviour> {};

class CustomVerticleScrollView : public engine::Cloneable<CustomVerticleScrollView, engine::Behaviour>,
                                 public engine::DragHandler {
public:
    std::vector<engine::Handle<engine::RectTransform>> items;  // top to bottom
    float itemHeight = 0;
    float startY = 0;

    void OnCreated() override;
    void OnDrag(const engine::PointerEventData& event) override;

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
