#pragma once
// Small helpers for the C++ template builders: UI objects with their rectangle, image, label or button.
// Builders make templates (objects in no scene), so nothing here runs hooks.
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIManager.h"

#include <string>

namespace orvo::templates {

// The layout every canvas of the game is drawn for: a portrait phone screen.
inline constexpr engine::Vec2 kReferenceResolution{1080.0f, 1920.0f};
// Behind every panel layer of the panel manager (their plane distances are 50 apart from 50 up).
inline constexpr float kScreenCanvasPlaneDistance = 5000.0f;
inline constexpr int kScreenCanvasSortingOrder = -100;

// A root canvas on `object` (with its rectangle), scaled to the reference layout with width and
// height weighed alike.
inline engine::Canvas& AddCanvas(engine::Object& object, engine::RenderMode mode) {
    if (object.GetComponent<engine::RectTransform>() == nullptr) object.AddComponent<engine::RectTransform>();
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.renderMode = mode;
    canvas.referenceResolution = kReferenceResolution;
    canvas.matchWidthOrHeight = 0.5f;
    return canvas;
}

// The canvas of a screen's own UI (the dialogue, the main scene's hub): drawn by the panel manager's
// camera behind every panel, so popups and bars stay on top of it.
inline engine::Canvas& AddScreenCanvas(engine::Object& object) {
    auto& canvas = AddCanvas(object, engine::RenderMode::ScreenSpaceCamera);
    canvas.worldCamera = UIManager::Camera();
    canvas.planeDistance = kScreenCanvasPlaneDistance;
    canvas.sortingOrder = kScreenCanvasSortingOrder;
    return canvas;
}

// A child of `parent` with a point-anchored rectangle: `anchor` is a fraction of the parent's rectangle,
// `position` the offset of the pivot from it.
inline engine::RectTransform& AddRect(engine::Object& object, engine::Vec2 anchor, engine::Vec2 position,
                                      engine::Vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// A rectangle covering its parent's.
inline engine::RectTransform& AddStretchedRect(engine::Object& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

inline engine::Image& MakeImage(engine::Object& parent, const std::string& name, engine::Vec2 anchor,
                                engine::Vec2 position, engine::Vec2 size, const std::string& sprite = "") {
    engine::Object& object = engine::Object::Create(name, &parent);
    AddRect(object, anchor, position, size);
    auto& image = object.AddComponent<engine::Image>();
    image.sprite = sprite;
    return image;
}

// A label that takes no taps.
inline engine::Text& MakeText(engine::Object& parent, const std::string& name, engine::Vec2 anchor,
                              engine::Vec2 position, engine::Vec2 size, const std::string& text) {
    engine::Object& object = engine::Object::Create(name, &parent);
    AddRect(object, anchor, position, size);
    auto& label = object.AddComponent<engine::Text>();
    label.SetText(text);
    label.raycastTarget = false;
    return label;
}

// An image that takes taps, with an optional label centred on it ("": none).
inline engine::Button& MakeButton(engine::Object& parent, const std::string& name, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size, const std::string& label = "") {
    engine::Image& image = MakeImage(parent, name, anchor, position, size, name);
    if (!label.empty()) MakeText(image.object(), "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, size, label);
    return image.object().AddComponent<engine::Button>();
}

// A label that shows a localisation term in the current language (the term itself until it is live).
inline engine::Text& MakeTermText(engine::Object& parent, const std::string& name, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size, const std::string& term) {
    engine::Text& text = MakeText(parent, name, anchor, position, size, term);
    text.object().AddComponent<engine::LocalizedText>(term);
    return text;
}

// A button whose label shows a localisation term.
inline engine::Button& MakeTermButton(engine::Object& parent, const std::string& name, engine::Vec2 anchor,
                                      engine::Vec2 position, engine::Vec2 size, const std::string& term) {
    engine::Button& button = MakeButton(parent, name, anchor, position, size, term);
    button.object().child(0).AddComponent<engine::LocalizedText>(term);
    return button;
}

}  // namespace orvo::templates
