/*
 * Stores a preferred size and writes it into one axis of the rectangle's sizeDelta, keeping the
 * other.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetPreferredWidth(float width) {
    preferredWidth_ = width;
    // A negative width is stored, but the rectangle keeps its last size.
    if (width < 0.0f) return;
    if (RectTransform* rect = object().GetComponent<RectTransform>()) rect->SetSizeDelta({width, rect->sizeDelta().y});
}

void LayoutElement::SetPreferredHeight(float height) {
    preferredHeight_ = height;
    if (height < 0.0f) return;
    if (RectTransform* rect = object().GetComponent<RectTransform>()) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

}  // namespace engine
