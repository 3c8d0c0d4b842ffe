#pragma once

namespace orvo {

// Marker of the game's records (the saved PlayerData, GameData, AdData and the run-only NotSaveData).
struct IData {};

}  // namespace orvo
