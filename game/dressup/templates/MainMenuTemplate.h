#pragma once
// The main-scene template "MainMenuController" (catalogue key of the timeline asset "MainMenuController"
// in the drama folder "Tessaron"): a root of that name with the MainMenuController and the heroine rig
// (HeroineRigTemplate.h).
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"

namespace orvo {

engine::Object& BuildMainMenuTemplate();
// Also registers the wearable builder kind the heroine's wearables need. std::logic_error when the key is
// taken.
void RegisterMainMenuTemplate(engine::AssetCatalogue& catalogue);

}  // namespace orvo
