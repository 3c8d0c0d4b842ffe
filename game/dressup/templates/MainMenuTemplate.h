#pragma once
// The main-scene template "MainMenuController" (catalogue key of the timeline asset "MainMenuController"
// in the drama folder "Tessaron"): a root of that name with the MainMenuController, the heroine rig
// (HeroineRigTemplate.h), the hub's camera and the closet stage (ClosetStageTemplate.h).
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"
#include "game/dressup/ClosetStageContent.h"

namespace orvo {

engine::Object& BuildMainMenuTemplate(const ClosetStageContent& closet);
// Also registers the wearable builder kind the heroine's wearables need and the closet panel's template,
// and reads the closet's content (engine::ContentError naming the file for a fault). std::logic_error
// when a key is taken.
void RegisterMainMenuTemplate(engine::AssetCatalogue& catalogue);

}  // namespace orvo
