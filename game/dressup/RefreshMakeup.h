#pragma once
// The face and eyes to show (message RefreshMakeup): the makeup switch, the lens texture and four colours.
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "game/core/ui/UIMessage.h"

namespace orvo {

class RefreshMakeup : public IUiMessageData {
public:
    float faceOpen = 0.0f;  // the face's "_switch": 0 bare face, 1 made up
    engine::Texture texture;
    engine::Color eyebrowColor;
    engine::Color eyeShadowColor;
    engine::Color blushColor;
    engine::Color lipstickColor;

    RefreshMakeup() = default;
    RefreshMakeup(float open, engine::Texture eyes, engine::Color eyebrow, engine::Color eyeShadow, engine::Color blush,
                  engine::Color lipstick)
        : faceOpen(open),
          texture(eyes),
          eyebrowColor(eyebrow),
          eyeShadowColor(eyeShadow),
          blushColor(blush),
          lipstickColor(lipstick) {}
};

}  // namespace orvo
