/*
 * Walks the children in order with a running distance from the top, then writes the total as the
 * object's own height.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void VerticalLayoutGroup::Layout() {
    float y = paddingTop;
    bool first = true;
    for (Object* child : object().children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (rect == nullptr || !child->activeSelf()) continue;
        if (!first) y += spacing;
        first = false;
        const Vec2 anchorMin = rect->anchorMin();
        const Vec2 anchorMax = rect->anchorMax();
        rect->SetAnchorMin({anchorMin.x, 1.0f});
        rect->SetAnchorMax({anchorMax.x, 1.0f});
        rect->SetPivot({rect->pivot().x, 1.0f});
        // With paddingTop 10, spacing 5 and heights 20 and 30, the children land at -10 and -35,
        // and y ends at 65 before paddingBottom.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -y});
        y += rect->sizeDelta().y;
    }
    y += paddingBottom;
    if (auto* own = object().GetComponent<RectTransform>()) own->SetSizeDelta({own->sizeDelta().x, y});
}

}  // namespace engine
