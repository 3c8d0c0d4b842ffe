#pragma once
// UIFillTool: scales a picture once, before its first frame, so that it covers the whole canvas while
// keeping its aspect ratio (the larger of the two ratios wins), then removes itself.
#include "engine/core/Behaviour.h"

namespace orvo {

class UIFillTool : public engine::Cloneable<UIFillTool, engine::Behaviour> {
public:
    void OnBeforeFirstFrame() override;
};

}  // namespace orvo
