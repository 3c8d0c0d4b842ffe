#pragma once
// The static holder of the game state: the catalogues, the three saved records and the run-only record.
//
// Saved records live as compact JSON texts in the preference store under their type names. They are
// read once at start-up and written together at the checkpoints of their callers (SaveData); nothing
// saves on pause, exit or a timer.
#include "game/core/data/AdData.h"
#include "game/core/data/AllConfigData.h"
#include "game/core/data/GameData.h"
#include "game/core/data/NotSaveData.h"
#include "game/core/data/PlayerData.h"

#include <string_view>

namespace orvo {

// The preference key of each saved record: its type name.
template <class T>
struct RecordKey;
template <>
struct RecordKey<PlayerData> {
    static constexpr std::string_view value = "PlayerData";
};
template <>
struct RecordKey<GameData> {
    static constexpr std::string_view value = "GameData";
};
template <>
struct RecordKey<AdData> {
    static constexpr std::string_view value = "AdData";
};

class DataManager {
public:
    static inline AllConfigData _allConfig;
    static inline GameData _gameData;
    static inline PlayerData _playerData;
    static inline AdData _adData;
    static inline NotSaveData _dontSaveData;

    // Loads both catalogues, then AdData, GameData and PlayerData from the store, in that order.
    // Throws engine::ContentError when a catalogue cannot be loaded.
    static void Init();
    // The record stored under T's key; its defaults when the key is absent, empty or damaged. Members
    // the text lacks keep their defaults; members the record does not know are ignored. A damaged text
    // (not JSON, or a member of the wrong type) is kept under the first free backup key of "<key>.damaged",
    // "<key>.damaged.2", ... (once, however often it is met) and reported before the defaults are used.
    template <class T>
    static T FromJson();
    // Stores `data` under T's key (the settings switches store GameData alone this way).
    template <class T>
    static void ToJsonAndSave(const T& data);
    // Stores AdData, GameData and PlayerData in one transaction: after a crash the store holds either
    // the previous checkpoint or this one, never a mix. Called at checkpoints, never per frame.
    static void SaveData();

    // FromJson and ToJsonAndSave exist for PlayerData, GameData and AdData.

    // Back to a fresh process: default records, empty catalogues, a new run-only record.
    static void Reset();
};

}  // namespace orvo
