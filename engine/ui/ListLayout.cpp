/*
 * Lays out in two passes over the same children: the first sums their scaled lengths to resize the
 * content, the second moves a cursor along the axis. The resize comes first because the second
 * pass takes its starting edge from the content's rectangle.
 */
#include "engine/ui/ListLayout.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

RectTransform* Placed(const Object& child) {
    return child.activeSelf() ? child.GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void ListLayout::Rebuild() {
    RectTransform* content = object().GetComponent<RectTransform>();
    if (content == nullptr) return;
    const bool vertical = axis == Axis::Vertical;

    if (fitContent) {
        float length = 2.0f * padding;
        int placed = 0;
        for (const Object* child : object().children()) {
            const RectTransform* rect = Placed(*child);
            if (rect == nullptr) continue;
            const Rect r = rect->rect();
            length += vertical ? r.height * rect->localScale().y : r.width * rect->localScale().x;
            ++placed;
        }
        // Gaps lie only between children: three of height 100 with spacing 10 and padding 5 need
        // 10 + 300 + 20 = 330.
        if (placed > 1) length += spacing * static_cast<float>(placed - 1);
        const Rect now = content->rect();
        Vec2 size = content->sizeDelta();
        if (vertical) {
            // Adding the difference also works for stretched anchors, where sizeDelta is not the
            // size itself.
            size.y += length - now.height;
        } else {
            size.x += length - now.width;
        }
        content->SetSizeDelta(size);
    }

    const Rect area = content->rect();
    // The cursor runs from the top edge down, or from the left edge right.
    float cursor = vertical ? area.y + area.height - padding : area.x + padding;
    for (const Object* child : object().children()) {
        RectTransform* rect = Placed(*child);
        if (rect == nullptr) continue;
        const Rect r = rect->rect();
        const Vec3 scale = rect->localScale();
        Vec3 at = rect->localPosition();
        if (vertical) {
            // Puts the child's scaled top edge on the cursor: with r.y -50, height 100, scale 1
            // and cursor 95, at.y becomes 45.
            at.y = cursor - (r.y + r.height) * scale.y;
            at.x = area.center().x - r.center().x * scale.x;
            cursor -= r.height * scale.y + spacing;
        } else {
            at.x = cursor - r.x * scale.x;
            at.y = area.center().y - r.center().y * scale.y;
            cursor += r.width * scale.x + spacing;
        }
        rect->SetLocalPosition(at);
    }
}

}  // namespace engine
