/*
 * Connects the house to the main scene and its hub through two static seams, a building stage and
 * a start callback, which Reset empties again.
 */
#include "game/boot/HomeHooks.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/dressup/MainMenuController.h"
#include "game/dressup/templates/MainMenuTemplate.h"
#include "game/home/DecoRoomController.h"
#include "game/home/templates/HomeTemplates.h"
#include "game/home/templates/HouseTemplate.h"

namespace orvo {
namespace {

// Install and Reset have to use the same key, or the stage would outlive a reset.
constexpr const char* kHouseStage = "House";

}  // namespace

void HomeHooks::Install(engine::AssetCatalogue& catalogue) {
    CheckHouse();
    RegisterHomeTemplates(catalogue);
    mainSceneStages[kHouseStage] = [](engine::Object& root) { BuildHouse(root); };
    MainMenuController::startHouse = [](MainMenuController& hub) {
        DecoRoomController* house = hub.object().GetComponentInChildren<DecoRoomController>(true);
        // Without a house, Play never runs, so the hub has to be told here that decorating is
        // over.
        if (house == nullptr) {
            engine::Log::Error("HomeHooks: the main scene has no house; back to the hub");
            hub.EndDeco();
            return;
        }
        house->Init();
        house->Play();
    };
}

void HomeHooks::Reset() {
    mainSceneStages.erase(kHouseStage);
    MainMenuController::startHouse = nullptr;
}

}  // namespace orvo
