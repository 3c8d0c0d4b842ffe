#include "game/core/data/DataManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"

#include <array>
#include <string>

namespace orvo {
namespace {

template <class T>
std::string KeyOf() {
    return std::string(RecordKey<T>::value);
}

// The n-th backup key of a record: "PlayerData.damaged", then "PlayerData.damaged.2", ...
std::string BackupKey(const std::string& key, int n) {
    return n == 1 ? key + ".damaged" : key + ".damaged." + std::to_string(n);
}

// Keeps a damaged stored text beside the record before the defaults take its place, so that the next
// checkpoint cannot destroy the player's only copy. An earlier, different backup is never overwritten;
// the same text met again (every start until someone repairs it) is kept once. Returns what became
// of the text, for the error line.
std::string KeepDamagedText(engine::PrefStore& store, const std::string& key, const std::string& text) {
    for (int n = 1;; ++n) {
        const std::string backup = BackupKey(key, n);
        if (std::optional<std::string> earlier = store.GetString(backup)) {
            if (*earlier == text) return "its text was already kept under \"" + backup + "\"";
            continue;
        }
        if (store.HasKey(backup)) continue;  // a value of another kind: not ours to replace
        if (store.SetString(backup, text)) return "its text is kept under \"" + backup + "\"";
        return "its text could not be kept under \"" + backup + "\"";
    }
}

void ReportDamage(engine::PrefStore& store, const std::string& key, const std::string& text, const char* fault) {
    const std::string kept = KeepDamagedText(store, key, text);
    engine::Log::Error(key + ": the stored record is damaged (" + fault + "); " + kept + "; starting from the defaults");
}

}  // namespace

void DataManager::Init() {
    _allConfig = AllConfigData::Load();
    _adData = FromJson<AdData>();
    _gameData = FromJson<GameData>();
    _playerData = FromJson<PlayerData>();
}

template <class T>
T DataManager::FromJson() {
    const std::string key = KeyOf<T>();
    engine::PrefStore& store = engine::Prefs::Store();
    std::optional<std::string> stored = store.GetString(key);
    if (!stored && store.HasKey(key)) {
        engine::Log::Error(key + ": the stored value is not a text (a number?), so it is not a record; starting from the defaults");
    }
    std::string text = stored.value_or(std::string());
    engine::Log::Info(key + "--> " + text);
    if (text.empty()) return T{};

    T record;
    try {
        engine::json::FromText(text, record);
    } catch (const engine::json::JsonError& e) {
        ReportDamage(store, key, text, e.what());
        return T{};
    }
    return record;
}

template <class T>
void DataManager::ToJsonAndSave(const T& data) {
    const std::string key = KeyOf<T>();
    std::string text = engine::json::ToText(data);
    engine::Prefs::Store().SetString(key, text);
    engine::Log::Info(key + "--> " + text);
}

void DataManager::SaveData() {
    // One transaction: a crash keeps either the previous checkpoint or this one, never a mix.
    std::array<engine::PrefStore::Write, 3> writes{
        engine::PrefStore::Write{KeyOf<AdData>(), engine::json::ToText(_adData)},
        engine::PrefStore::Write{KeyOf<GameData>(), engine::json::ToText(_gameData)},
        engine::PrefStore::Write{KeyOf<PlayerData>(), engine::json::ToText(_playerData)},
    };
    engine::Prefs::Store().SetBatch(writes);
    for (const auto& write : writes) engine::Log::Info(write.key + "--> " + std::get<std::string>(write.value));
}

void DataManager::Reset() {
    _allConfig = AllConfigData{};
    _gameData = GameData{};
    _playerData = PlayerData{};
    _adData = AdData{};
    _dontSaveData = NotSaveData{};
}

template AdData DataManager::FromJson<AdData>();
template GameData DataManager::FromJson<GameData>();
template PlayerData DataManager::FromJson<PlayerData>();
template void DataManager::ToJsonAndSave<AdData>(const AdData&);
template void DataManager::ToJsonAndSave<GameData>(const GameData&);
template void DataManager::ToJsonAndSave<PlayerData>(const PlayerData&);

}  // namespace orvo
