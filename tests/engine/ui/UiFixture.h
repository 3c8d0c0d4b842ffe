#pragma once
// Shared pieces of the UI tests: a 1000 x 800 screen, a Runtime, and builders for canvases and graphics.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::testing {

// The screen size is device state shared by the process: set it per test, restore it after.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() { Device::Instance().SetScreenSize(1000, 800); }
    ~ScreenTest() override { Device::Instance().Reset(); }
};

inline RectTransform& AddRect(Object& object, Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

inline Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    Object& object = Object::Create(name);
    object.AddComponent<RectTransform>();
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// A camera canvas `planeDistance` in front of a camera at (0, 0, -10).
inline Canvas& MakeCameraCanvas(const std::string& name, float planeDistance, UICamera*& camera) {
    Object& cameraObject = Object::Create(name + " camera");
    camera = &cameraObject.AddComponent<UICamera>();
    Canvas& canvas = MakeCanvas(name);
    canvas.renderMode = RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = camera;
    canvas.planeDistance = planeDistance;
    return canvas;
}

// Positions are in canvas units from the canvas centre (the screen centre is (500, 400)).
inline Image& MakeImage(Object& parent, const std::string& name, Vec2 position, Vec2 size) {
    Object& object = Object::Create(name, &parent);
    AddRect(object, position, size);
    return object.AddComponent<Image>();
}

inline Button& MakeButton(Object& parent, const std::string& name, Vec2 position, Vec2 size, int* clicks) {
    Image& image = MakeImage(parent, name, position, size);
    auto& button = image.object().AddComponent<Button>();
    if (clicks != nullptr) button.onClick.AddListener([clicks] { ++*clicks; });
    return button;
}

// The name of the topmost raycast target at a screen point ("" over nothing).
inline std::string HitName(Vec2 screenPoint) {
    EventSystem::RaycastResult result;
    if (!EventSystem::Main().Raycast(screenPoint, result)) return "";
    return result.graphic->object().name();
}

class UiTest : public ScreenTest {
protected:
    Runtime runtime;
};

}  // namespace engine::testing
