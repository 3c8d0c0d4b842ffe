#pragma once
// LayoutElement: the size an object asks its layout for. This layer's layouts (ListLayout) place
// children by their rectangles, so a preferred size is applied to the object's rectangle as it is set
// (for point anchors, where the rectangle's size is its sizeDelta); a negative value asks for nothing.
#include "engine/core/Component.h"

namespace engine {

class LayoutElement : public Cloneable<LayoutElement, Component> {
public:
    float preferredWidth() const { return preferredWidth_; }
    float preferredHeight() const { return preferredHeight_; }
    void SetPreferredWidth(float width);
    void SetPreferredHeight(float height);

private:
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
};

}  // namespace engine
