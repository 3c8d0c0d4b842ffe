#pragma once
// Shadow: a drop shadow under the graphic on the same object, drawn in its own colour at an offset.
// Nothing is drawn headless; the colour and offset are what the game sets and the screen reads.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {

class Shadow : public Cloneable<Shadow, Component> {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 effectDistance{1.0f, -1.0f};
};

}  // namespace engine
