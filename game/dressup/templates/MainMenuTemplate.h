#pragma once
// The main-scene template "MainMenuController" (catalogue key of the timeline asset "MainMenuController"
// in the drama folder "Tessaron"): a root of that name with the MainMenuController, the heroine rig
// (HeroineRigTemplate.h), the hub camera and idle timeline, the makeover cards' stage, the closet stage
// (ClosetStageTemplate.h) and the main scene's own screen (the home button that leads from the closet to
// the hub).
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"
#include "game/dressup/ClosetStageContent.h"

#include <functional>
#include <map>
#include <string>

namespace orvo {

class BePrettyController;

// The makeover cards' stage: the object "BePretty" with its idle loop and three makeover timelines
// (kMakeoverSeconds each: the camera kMakeoverCameraName, then the end signal "TimelineEnd").
inline constexpr const char* kMakeoverCameraName = "Makeover Camera";
inline constexpr double kMakeoverSeconds = 3.0;
BePrettyController& BuildBePrettyStage(engine::Object& parent);

// The home features' stages that live in the main scene beside the hub (the house, the cat), by name:
// BuildMainMenuTemplate runs each with the template's root once the rest is built. Filled where the game
// is put together; assigning a name again replaces its builder.
inline std::map<std::string, std::function<void(engine::Object& root)>> mainSceneStages;

engine::Object& BuildMainMenuTemplate(const ClosetStageContent& closet);
// Also registers the hub panel, the makeover cards' panel, the closet panel's template and the wearable
// builder kind the heroine's wearables need, and reads the closet's content (engine::ContentError naming
// the file for a fault). std::logic_error when a key is taken.
void RegisterMainMenuTemplate(engine::AssetCatalogue& catalogue);

}  // namespace orvo
