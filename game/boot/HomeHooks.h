#pragma once
// The house in the assembled game: its furnishing panel is registered, the house is built into the main
// scene's template (so every entry into the main scene shows the saved rooms), and the hub's house
// button starts it (DecoRoomController: Init once, then Play). Its quit returns to the hub through the
// hub's EndCallback.
namespace engine {
class AssetCatalogue;
}

namespace orvo {

class HomeHooks {
public:
    static void Install(engine::AssetCatalogue& catalogue);
    // Empties the seams Install filled.
    static void Reset();
};

}  // namespace orvo
