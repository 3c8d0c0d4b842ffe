#pragma once
// The cat in the assembled game: the hub's pet button starts the cat scene, and the cat's way back
// calls the hub's EndPet.
//
// Install registers the cat scene template and fills MainMenuController::startCat: the first visit of a
// main scene instantiates the cat scene (through the asset catalogue) and gives it its Init; every visit
// then Plays it. Leaving switches the cat scene off (its cameras, graph and routines rest while the
// player is elsewhere in the main scene) and hands over to the hub (KeepCatHooks::EndPet). The cat room
// opens through the panel manager; a build without it returns to the hub.
namespace engine {
class AssetCatalogue;
}

namespace orvo {

class CatHooks {
public:
    static void Install(engine::AssetCatalogue& catalogue);
    // The hooks of a fresh process.
    static void Reset();
};

}  // namespace orvo
