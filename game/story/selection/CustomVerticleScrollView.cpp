/*
 * Moves a column of item rectangles by writing their local y directly, with `items` kept in screen
 * order so its front and back are the column's ends. OnCreated fills the list and takes the two
 * measurements that OnDrag compares against. A drag that finds the list empty changes nothing.
 */
#include "game/story/selection/CustomVerticleScrollView.h"

#include "engine/core/Object.h"

#include <algorithm>

namespace orvo {
namespace {

float Y(const engine::Handle<engine::RectTransform>& rect) { return rect ? rect->localPosition().y : 0.0f; }

void SetY(const engine::Handle<engine::RectTransform>& rect, float y) {
    if (!rect) return;
    engine::Vec3 at = rect->localPosition();
    at.y = y;
    rect->SetLocalPosition(at);
}

}  // namespace

void CustomVerticleScrollView::OnCreated() {
    items.clear();
    for (engine::Object* child : object().children()) {
        if (child->GetComponent<Item>() == nullptr) continue;
        if (auto* rect = child->GetComponent<engine::RectTransform>()) items.emplace_back(rect);
    }
    if (items.empty()) return;
    itemHeight = items.front()->rect().height;
    startY = Y(items.front());
}

void CustomVerticleScrollView::OnDrag(const engine::PointerEventData& event) {
    const float dy = event.delta.y;
    for (const auto& rect : items) SetY(rect, Y(rect) + dy);
    // The placing below reads the item before the last, so it needs at least two.
    if (dy <= 0.0f || items.size() < 2) return;
    if (Y(items.front()) >= startY) SetY(items.back(), Y(items[items.size() - 2]) - itemHeight);
    // With start 0 and height 100, a front item at y 100 goes 100 below the back one. The rotate
    // then makes it last in the list too.
    if (Y(items.front()) >= startY + itemHeight) {
        SetY(items.front(), Y(items.back()) - itemHeight);
        std::rotate(items.begin(), items.begin() + 1, items.end());
    }
}

void CustomVerticleScrollView::RemapReferences(const engine::CloneMap& map) {
    engine::Behaviour::RemapReferences(map);
    for (auto& rect : items) rect = map.Remap(rect);
}

}  // namespace orvo
