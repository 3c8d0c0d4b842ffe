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

#include "engine/storage/PrefStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A saved record found damaged at start-up, as the player is told of it.
struct RecordDamage {
    std::string key;                  // "PlayerData"
    std::vector<std::string> reset;   // the members that took their defaults; empty: the whole record did
    std::string why;                  // what was wrong (the first fault when members were reset)
    std::string backupKey;            // where the stored value is kept; empty when it could not be kept
    std::string file;                 // the store's file ("" in memory)

    // "The saved record PlayerData was damaged: starCount was reset to its default, the rest was kept;
    // the original is kept under "PlayerData.damaged" in <the store's file>.", in the player's language
    // (English before the terms are loaded).
    std::string Describe() const;
};

// How the checkpoints of this run went.
struct SaveStatus {
    int saves = 0;                          // checkpoints and settings saves asked for
    int failed = 0;                         // of those, the ones that did not reach the disk
    std::optional<engine::WriteError> last; // why the last failed one failed
    bool unsaved = false;                   // what the last failed one held is still not stored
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
    // The record stored under T's key; its defaults when the key is absent or empty. Members the text
    // lacks keep their defaults; members the record does not know are ignored. A damaged value is kept
    // under the first free backup key of "<key>.damaged", "<key>.damaged.2", ... (once, however often it
    // is met), logged, listed in Damage() and posted as a player notice:
    //   - a member of the wrong type, out of range, or holding what no game writes (a negative currency
    //     or level) takes its default alone; the rest of the record is kept;
    //   - a text that is not a JSON object, or a value that is not a text, gives the whole defaults.
    template <class T>
    static T FromJson();
    // Stores `data` under T's key (the settings switches store GameData alone this way). True once it
    // is on the disk; see SaveData for a failure.
    template <class T>
    static bool ToJsonAndSave(const T& data);
    // Stores AdData, GameData and PlayerData in one transaction: after a crash the store holds either
    // the previous checkpoint or this one, never a mix. Called at checkpoints, never per frame. True once
    // the checkpoint is on the disk. A failure keeps the records as they are in memory (the next
    // checkpoint writes them again), is logged, and is posted as the player notice "save" until a save
    // succeeds; RetryUnsaved writes the failed checkpoint once more.
    static bool SaveData();
    // Writes what the last failed save held, when a later save has not stored it yet (before exit).
    // True when nothing is left unsaved.
    static bool RetryUnsaved();
    static const SaveStatus& Saving() { return saving_; }
    // The records found damaged by FromJson since the last Reset, in the order they were read.
    static const std::vector<RecordDamage>& Damage() { return damage_; }
    // Posts the notices of the damaged records and of a checkpoint still unsaved once more, in the current
    // language: Init has this done whenever the language or the terms change.
    static void PostNotices();

    // FromJson and ToJsonAndSave exist for PlayerData, GameData and AdData.

    // Back to a fresh process: default records, empty catalogues, a new run-only record, no save or
    // damage history.
    static void Reset();

private:
    static bool Store(std::vector<engine::PrefStore::Write> writes);

    static inline SaveStatus saving_;
    static inline std::vector<engine::PrefStore::Write> unsaved_;  // the failed writes not stored since
    static inline std::vector<RecordDamage> damage_;
};

}  // namespace orvo
