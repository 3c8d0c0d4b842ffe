// A hostile prefs.db: whatever the bytes of the file, opening it through the preference store either
// refuses it with a StorageError, leaving the file byte for byte as it was, or gives a store from which
// the three records read (as the start-up reads them) and a checkpoint saves, never a crash.
#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;
using namespace orvo;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "orvo-prefs-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path file = Folder() / "prefs.db";
    std::error_code ec;
    for (const char* extra : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + extra, ec);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::unique_ptr<engine::PrefStore> store;
    try {
        store = engine::PrefStore::Open(file);
    } catch (const engine::StorageError&) {
        // Refused: the player's file must be exactly as it was, to be moved aside and looked at.
        if (ReadBytes(file) != bytes) std::abort();
        return 0;
    }
    engine::Prefs::Install(std::move(store));
    DataManager::Reset();
    DataManager::_adData = DataManager::FromJson<AdData>();
    DataManager::_gameData = DataManager::FromJson<GameData>();
    DataManager::_playerData = DataManager::FromJson<PlayerData>();
    DataManager::SaveData();
    DataManager::Reset();
    engine::Prefs::Reset();
    return 0;
}
