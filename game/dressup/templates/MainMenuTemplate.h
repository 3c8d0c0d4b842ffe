#pragma once
// The main-scene template "MainMenuController" (catalogue key of the timeline asset "MainMenuController"
// in the drama folder "Tessaron"): a root of that name with the MainMenuController, the heroine rig
// (HeroineRigTemplate.h), the hub camera and idle timeline, the makeover cards' stage and the main
// scene's own screen (the home button that leads from the closet to the hub).
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"

namespace orvo {

class BePrettyController;

// The makeover cards' stage: the object "BePretty" with its idle loop and three makeover timelines
// (kMakeoverSeconds each: the camera kMakeoverCameraName, then the end signal "TimelineEnd").
inline constexpr const char* kMakeoverCameraName = "Makeover Camera";
inline constexpr double kMakeoverSeconds = 3.0;
BePrettyController& BuildBePrettyStage(engine::Object& parent);

engine::Object& BuildMainMenuTemplate();
// Also registers the hub panel, the makeover cards' panel and the wearable builder kind the heroine's
// wearables need. std::logic_error when a key is taken.
void RegisterMainMenuTemplate(engine::AssetCatalogue& catalogue);

}  // namespace orvo
