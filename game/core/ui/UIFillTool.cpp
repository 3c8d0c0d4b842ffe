#include "game/core/ui/UIFillTool.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace orvo {

void UIFillTool::OnBeforeFirstFrame() {
    auto* own = object().GetComponent<engine::RectTransform>();
    auto* canvas = engine::Object::FindFirstOfType<engine::Canvas>();
    const engine::RectTransform* canvasRect =
        canvas != nullptr ? canvas->object().GetComponent<engine::RectTransform>() : nullptr;
    if (own != nullptr && canvasRect != nullptr) {
        const engine::Rect area = canvasRect->rect();
        const engine::Vec2 size = own->sizeDelta();
        // A picture without an area cannot be scaled to cover anything (the factor would be infinite).
        if (size.x > 0.0f && size.y > 0.0f) {
            float factor = area.height / size.y;
            if (area.width > size.x * factor) factor = area.width / size.x;
            own->SetSizeDelta(size * factor);
        }
    }
    engine::Object::Destroy(*this);
}

}  // namespace orvo
