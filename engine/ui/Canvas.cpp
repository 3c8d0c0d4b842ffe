/*
 * Computes how large a canvas is and where it lies in the world, from the device's screen, the
 * reference resolution and an optional camera. RootSize and RootMatrix both build on scaleFactor,
 * so size and placement agree.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Object.h"
#include "engine/device/Device.h"

#include <cmath>

namespace engine {

Vec2 Canvas::ScreenSize() {
    const Device& device = Device::Instance();
    return {static_cast<float>(device.ScreenWidth()), static_cast<float>(device.ScreenHeight())};
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const Vec2 screen = ScreenSize();
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    // Blending logarithms makes doubling and halving cancel: width ratio 2 and height ratio 0.5 at
    // match 0.5 give logs 1 and -1, so scale 1, where a plain average gives 1.25.
    const float widthLog = std::log2(screen.x / referenceResolution.x);
    const float heightLog = std::log2(screen.y / referenceResolution.y);
    return std::exp2(widthLog + (heightLog - widthLog) * matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
    for (const Object* o = object().parent(); o != nullptr; o = o->parent()) {
        if (o->GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

const UICamera* Canvas::eventCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    const UICamera* camera = worldCamera.Get();
    // A lost or dead camera gives nullptr, which sends RootMatrix down its overlay branch.
    return camera != nullptr && camera->isLive() ? camera : nullptr;
}

Vec2 Canvas::RootSize() const {
    const float scale = scaleFactor();
    const Vec2 screen = ScreenSize();
    return {screen.x / scale, screen.y / scale};
}

LayoutMatrix Canvas::RootMatrix() const {
    LayoutMatrix m;
    const float scale = scaleFactor();
    if (const UICamera* camera = eventCamera()) {
        // One canvas unit spans `scale` pixels, hence pixel size times scale.
        const float unit = camera->WorldUnitsPerPixel(planeDistance) * scale;
        m.a = m.d = m.sz = unit;
        m.tx = camera->position.x;
        m.ty = camera->position.y;
        m.tz = camera->position.z + planeDistance;
        return m;
    }
    const Vec2 screen = ScreenSize();
    m.a = m.d = m.sz = scale;
    m.tx = screen.x * 0.5f;
    m.ty = screen.y * 0.5f;
    return m;
}

}  // namespace engine
