// The stored texts of the three saved records, read as DataManager reads them at start-up: whatever
// the bytes, reading ends in a record (the stored one or the defaults), never in a crash. A text that
// reads as a record must also survive a save and a second read unchanged.
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace orvo;

template <class T>
void ReadAsStored(const std::string& text) {
    const std::string key(RecordKey<T>::value);
    engine::Prefs::Store().SetString(key, text);
    T record = DataManager::FromJson<T>();

    // Saving what was read and reading it again must give the same text: a record the game accepted
    // is never turned into a text the next start rejects.
    DataManager::ToJsonAndSave(record);
    const std::string saved = engine::Prefs::Store().GetString(key).value_or("");
    T again = DataManager::FromJson<T>();
    if (engine::json::ToText(again) != saved) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fresh store and holder per input keep the backups and damage reports of earlier inputs from
    // piling up.
    engine::Prefs::Install(engine::PrefStore::OpenInMemory());
    DataManager::Reset();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAsStored<AdData>(text);
    ReadAsStored<GameData>(text);
    ReadAsStored<PlayerData>(text);
    return 0;
}
