#pragma once
// Canvas: the root of a tree of UI objects, placed on the screen and ordered against other canvases.
//
// A root canvas (one with no canvas above it) drives its own RectTransform: it covers the screen, with a
// size of the screen divided by the scale factor. An overlay canvas's world units are screen pixels; a
// camera canvas lies `planeDistance` in front of its camera, scaled to fill the view (without a live
// camera it behaves as an overlay canvas). A canvas below another canvas is part of that canvas: it is
// drawn and hit-tested in its hierarchy order and does not sort on its own.
//
// Draw order of root canvases, bottom to top: camera canvases before overlay canvases; then by
// sortingLayer, then sortingOrder (higher on top); camera canvases then by plane distance (nearer on top);
// last by hierarchy order (later on top). Within a canvas later siblings draw over earlier ones.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"

namespace engine {

enum class RenderMode {
    ScreenSpaceOverlay,
    ScreenSpaceCamera,
};

class Canvas : public Cloneable<Canvas, Behaviour> {
public:
    // ---- settings ------------------------------------------------------------------------------
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<UICamera> worldCamera;
    float planeDistance = 100.0f;
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Scaling to a reference screen: with a positive reference resolution the scale factor blends the
    // width and height ratios (0 = match width, 1 = match height) in log space; otherwise it is 1.
    Vec2 referenceResolution{0.0f, 0.0f};
    float matchWidthOrHeight = 0.0f;

    // ---- placement -----------------------------------------------------------------------------
    // The screen in pixels (the device's screen size).
    static Vec2 ScreenSize();
    float scaleFactor() const;
    // No canvas above it: it is placed on the screen and sorted on its own.
    bool isRootCanvas() const;
    // The camera of a camera canvas while it is live; nullptr for overlay (world = screen).
    const UICamera* eventCamera() const;
    // The canvas rectangle's size in canvas units.
    Vec2 RootSize() const;
    // Where the root canvas's rectangle (pivot at its centre) lies in world space.
    LayoutMatrix RootMatrix() const;

    void RemapReferences(const CloneMap& map) override { worldCamera = map.Remap(worldCamera); }
};

}  // namespace engine
