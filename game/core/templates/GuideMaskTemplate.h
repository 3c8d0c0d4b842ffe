#pragma once
// The guide canvas (built-in path "UI/GuideCanvas"): the canvas of the tutorial mask, with the GuideMask
// component, two hint texts near the bottom of the screen and the marker put on a circle's target;
// the mask itself is a separate template (a full-screen image with the mask material, a button and the
// EventPenetrate filter) that GuideMask copies under the canvas while a mask shows.
//
// The canvas is drawn by the UI camera between the loading layer and the top layer: over every panel a
// tutorial can point at, under the toasts and the no-network screen. It is made once at start-up, when
// the UI root is ready, and kept across scene loads.
#include "engine/core/Object.h"

#include <string>

namespace orvo {

inline const std::string kGuideCanvasPath = "UI/GuideCanvas";
// Between the plane distances of layer 3 (150) and layer 4 (100) of the five UI layers.
inline constexpr float kGuideCanvasPlaneDistance = 125.0f;
inline constexpr const char* kGuideMaskShader = "UI/GuideMask";

engine::Object& BuildGuideCanvasTemplate();

// Instantiates the guide canvas at kGuideCanvasPath as a kept root drawn by the UI camera
// (UIManager::Camera()); nullptr, with an error in the log, when the path is not registered.
engine::Object* CreateGuideCanvas();

}  // namespace orvo
