// The cost of a checkpoint: DataManager::SaveData of a player with 50 dramas of progress into a file
// store, against the bare durable SQLite write of the same three texts (own connection, WAL,
// synchronous=FULL, one transaction). The ratio is reported as a counter; no time is asserted.
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace orvo;

// Fills the outfit, haircut, haircut colour, makeup and lipstick parts of the requirement, so each
// scene serializes with those branches populated. Episode(3, 2) gives the episode "D3_Ep2" with
// timelines "D3_Ep2_A" and "D3_Ep2_B", and prefab paths under "Drama3/".
SceneData Episode(int drama, int number) {
    SceneData scene;
    scene.episode = "D" + std::to_string(drama) + "_Ep" + std::to_string(number);
    scene.episodeNumber = number;
    scene.plotBranch = PlotBranch::C;
    scene.dependPrefabs = {"Drama" + std::to_string(drama) + "/ScenePrefabs/Sky Box.prefab",
                           "Drama" + std::to_string(drama) + "/ScenePrefabs/City_Town2.prefab"};
    scene.timelinePrefabs = {scene.episode + "_A", scene.episode + "_B"};
    scene.isStartClothChanging = true;
    ClothChangingRequirement req;
    req.displayText = "Wear something red";
    req.isOutfit = true;
    req.isHaircut = true;
    req.haircut.itemDatas = {{"hair_005_icon", "hair_005"}, {"hair_010_icon", "hair_010"}};
    req.isHaircutColor = true;
    req.haircutColor.itemDatas.push_back({1, kDefaultHairColor, kDefaultHairColor});
    req.isMakeup = true;
    req.makeup.itemDatas.push_back({2, Color{0.2f, 0.2f, 0.2f, 1.0f}, Color{0.9f, 0.9f, 0.9f, 1.0f},
                                    Color{0.6f, 0.6f, 0.6f, 1.0f}});
    req.isLipstick = true;
    req.lipstick.itemDatas.push_back({0, Color{200.0f / 255.0f, 30.0f / 255.0f, 60.0f / 255.0f, 1.0f}});
    scene.requirement = req;
    return scene;
}

// Builds the same record on every call, with nothing random, so the benchmarks all work on equal
// data. The loops make 50 * 8 = 400 scenes and 9 * 6 = 54 house decorations.
PlayerData FiftyDramas() {
    PlayerData p;
    p.starCount = 1234;
    p.cashCount = 56789;
    p.gemCount = 321;
    for (int d = 0; d < 50; ++d) {
        const std::string name = "Drama" + std::to_string(d);
        for (int e = 1; e <= 8; ++e) p.CreateSceneData(Episode(d, e), name, "D" + std::to_string(d) + "_B");
        // The result is dereferenced unchecked, so this has to come after the CreateSceneData
        // calls for the same name.
        DramaSchedule& s = *p.GetDramaSchedul(name);
        s.dramaLevel = 8;
        // f % 3 spreads the six calls over actor0, actor1 and actor2, two each.
        for (int f = 0; f < 6; ++f) s.PlusFavorability("actor" + std::to_string(f % 3));
        s.AddUnliockDrama(s.sceneData->episode + "/" + s.timelineName);
    }
    p.makeupSculpt.AddUnlockSuit("suit2", "mat_red");
    p.makeupSculpt.AddUnlocHaircutColor(kDefaultHairColor, Color{0.1f, 0.2f, 0.3f, 1.0f});
    for (int r = 0; r < 9; ++r)
        for (int i = 0; i < 6; ++i) p.SetDecoratHouse(static_cast<RoomType>(r), "slot" + std::to_string(i), "v2");
    p.keepCatData.isAdoptCat = true;
    p.keepCatData.rewardEXP1 = 37.25f;
    return p;
}

// The path depends only on the process id, so two of these must not be alive at once in one
// process: the second constructor would delete the first one's files. Declare it before whatever
// opens a file inside it, since locals are destroyed in reverse order and the folder should go
// last.
class TempDir {
public:
    TempDir() : path_(fs::temp_directory_path() / ("orvo-save-bench-" + std::to_string(getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// SQLITE_DONE and SQLITE_ROW count as success because the result of sqlite3_step comes through
// here too. The message is read from the connection, so call this before any other call on db
// replaces it.
void Check(int rc, sqlite3* db, const char* what) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// The reference: the least a durable, atomic write of the three texts can cost through SQLite.
class BareStore {
public:
    explicit BareStore(const fs::path& file) {
        Check(sqlite3_open(file.c_str(), &db_), db_, "open");
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)");
        // The table has to exist by now, since preparing resolves its name. Preparing once here
        // keeps SQL parsing of the insert out of every Write.
        Check(sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &put_, nullptr),
              db_, "prepare");
    }
    ~BareStore() {
        // The statement goes first: sqlite3_close refuses to close a connection that still has an
        // unfinalized statement.
        sqlite3_finalize(put_);
        sqlite3_close(db_);
    }
    // One transaction around the three inserts means one commit, and so one durable sync, instead
    // of three. Repeated calls replace the same three rows, so the table does not grow between
    // iterations.
    void Write(const std::array<std::string, 3>& keys, const std::array<std::string, 3>& texts) {
        Exec("BEGIN IMMEDIATE");
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // SQLITE_STATIC makes SQLite keep the pointer without copying, so keys and texts must
            // stay alive and unchanged through the step.
            sqlite3_bind_text(put_, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
            sqlite3_bind_text(put_, 2, texts[i].data(), static_cast<int>(texts[i].size()), SQLITE_STATIC);
            Check(sqlite3_step(put_), db_, "insert");
            // Without the reset, the next round's binds would be refused, because a stepped
            // statement cannot be rebound.
            sqlite3_reset(put_);
        }
        Exec("COMMIT");
    }

private:
    // The SQL itself serves as the label, so a thrown error names the statement that failed.
    void Exec(const char* sql) { Check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), db_, sql); }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
};

// Same order as the array Texts returns; Write pairs key and text by index, so change both
// together.
const std::array<std::string, 3> kKeys{"AdData", "GameData", "PlayerData"};

// The records are static and shared by the benchmarks, so they are reset before being filled.
void FillRecords() {
    DataManager::Reset();
    DataManager::_playerData = FiftyDramas();
    DataManager::_adData.isNoBannerAd = true;
    DataManager::_gameData.isAudible = false;
}

std::array<std::string, 3> Texts() {
    return {engine::json::ToText(DataManager::_adData), engine::json::ToText(DataManager::_gameData),
            engine::json::ToText(DataManager::_playerData)};
}

void BM_SaveData(benchmark::State& state) {
    TempDir dir;
    engine::Prefs::Install(engine::PrefStore::Open(dir.Path() / "prefs.db"));
    FillRecords();
    for (auto _ : state) DataManager::SaveData();
    // Index 2 is the player's text. It is serialized after the loop, outside the measured time.
    state.counters["PlayerData_bytes"] = static_cast<double>(Texts()[2].size());
    engine::Prefs::Reset();
    DataManager::Reset();
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

void BM_BareSqliteWrite(benchmark::State& state) {
    TempDir dir;
    FillRecords();
    // Serialized once before the loop, so the iterations pay for the SQLite write alone.
    const auto texts = Texts();
    BareStore store(dir.Path() / "bare.db");
    for (auto _ : state) store.Write(kKeys, texts);
    DataManager::Reset();
}
BENCHMARK(BM_BareSqliteWrite)->Unit(benchmark::kMicrosecond);

void BM_FromJsonPlayerData(benchmark::State& state) {
    engine::Prefs::Install(engine::PrefStore::OpenInMemory());
    FillRecords();
    // FromJson is handed no text, so the records are saved once, untimed, before the loop. The
    // in-memory store keeps the disk out of this measurement.
    DataManager::SaveData();
    for (auto _ : state) benchmark::DoNotOptimize(DataManager::FromJson<PlayerData>());
    engine::Prefs::Reset();
    DataManager::Reset();
}
BENCHMARK(BM_FromJsonPlayerData)->Unit(benchmark::kMicrosecond);

// Both writes in the same iterations, alternating which goes first, so the disk's mood affects both.
void BM_SaveDataVsBareWrite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TempDir dir;
    engine::Prefs::Install(engine::PrefStore::Open(dir.Path() / "prefs.db"));
    FillRecords();
    const auto texts = Texts();
    BareStore bare(dir.Path() / "bare.db");
    Clock::duration saveTime{}, bareTime{};
    bool saveFirst = true;
    for (auto _ : state) {
        // Each lambda adds to its own total, which separates the two costs within one iteration;
        // the time the library itself reports covers both writes together.
        auto timeSave = [&] {
            auto t = Clock::now();
            DataManager::SaveData();
            saveTime += Clock::now() - t;
        };
        auto timeBare = [&] {
            auto t = Clock::now();
            bare.Write(kKeys, texts);
            bareTime += Clock::now() - t;
        };
        if (saveFirst) {
            timeSave();
            timeBare();
        } else {
            timeBare();
            timeSave();
        }
        // Three iterations run save-bare, bare-save, save-bare, so neither side always follows the
        // other's disk activity.
        saveFirst = !saveFirst;
    }
    const double n = static_cast<double>(state.iterations());
    // Both totals are divided by the same n, so the ratio does not depend on the iteration count:
    // 900 us and 300 us over 3 iterations give 300, 100 and a ratio of 3.
    const double saveUs = std::chrono::duration<double, std::micro>(saveTime).count() / n;
    const double bareUs = std::chrono::duration<double, std::micro>(bareTime).count() / n;
    state.counters["SaveData_us"] = saveUs;
    state.counters["bare_write_us"] = bareUs;
    state.counters["ratio"] = saveUs / bareUs;
    // Runs before dir's destructor deletes the folder that holds prefs.db.
    engine::Prefs::Reset();
    DataManager::Reset();
}
BENCHMARK(BM_SaveDataVsBareWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
