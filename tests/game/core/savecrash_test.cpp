// A checkpoint killed at any moment: the store must come back with the previous checkpoint or the one
// in flight, all three records from the same checkpoint, and nothing taken for damaged.
//
// A child process saves checkpoint after checkpoint into a file store and reports each one that
// SaveData has finished; the parent kills it with SIGKILL at a random moment, reopens the store and
// checks what it finds.
#include "engine/core/Log.h"
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"
#include "tests/game/core/RecordSamples.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace orvo {
namespace {

namespace fs = std::filesystem;
using engine::json::ToText;

constexpr int kKills = 200;
constexpr int kMaxSavesPerChild = 50;  // a child that is never killed still stops

// Checkpoint n, the same in every process. Lists grow and shrink with n, so the texts change size.
AdData AdAt(int n) {
    AdData ad;
    ad.InterstitialAdCount = n;
    ad.RewardedAdCount = n * 7 % 1000;
    ad.isNoBannerAd = n % 2 == 1;
    ad.isNoMrecAd = n % 3 == 0;
    return ad;
}

GameData GameAt(int n) {
    GameData game;
    game.isVibrate = (n & 1) != 0;
    game.isAudible = (n & 2) != 0;
    game.isOpenTermsOfService = (n & 4) != 0;
    game.isOpenTrackingUser = (n & 8) != 0;
    return game;
}

PlayerData PlayerAt(int n) {
    PlayerData p = testing::PopulatedPlayer();
    p.starCount = n;
    DramaSchedule& drama = *p.GetDramaSchedul("Tessaron");
    drama.dramaLevel = n;
    for (int k = 0; k < n % 40; ++k) drama.playDramas.push_back("Ep" + std::to_string(k));
    for (int k = 0; k < n % 9; ++k) drama.PlusFavorability("actor" + std::to_string(k % 4));
    for (int k = 0; k < n % 25; ++k) p.SetDecoratHouse(static_cast<RoomType>(k % 9), "slot" + std::to_string(k), "v" + std::to_string(n));
    p.keepCatData.rewardEXP1 = static_cast<float>(n) * 0.37f;
    return p;
}

void WriteAll(int fd, int value) {
    const char* p = reinterpret_cast<const char*>(&value);
    std::size_t left = sizeof value;
    while (left > 0) {
        ssize_t w = write(fd, p, left);
        if (w <= 0) _exit(4);
        p += w;
        left -= static_cast<std::size_t>(w);
    }
}

// The next acknowledged checkpoint, or none once the child has gone.
std::optional<int> ReadAck(int fd) {
    int value = 0;
    char* p = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        ssize_t r = read(fd, p + got, sizeof value - got);
        if (r <= 0) return std::nullopt;
        got += static_cast<std::size_t>(r);
    }
    return value;
}

[[noreturn]] void RunSaver(const fs::path& file, int ackFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        engine::Prefs::Install(engine::PrefStore::Open(file));
        int n = DataManager::FromJson<PlayerData>().starCount;
        for (int k = 0; k < kMaxSavesPerChild; ++k) {
            ++n;
            DataManager::_adData = AdAt(n);
            DataManager::_gameData = GameAt(n);
            DataManager::_playerData = PlayerAt(n);
            DataManager::SaveData();
            WriteAll(ackFd, n);
        }
    } catch (...) {
        _exit(3);
    }
    _exit(0);
}

void SpinFor(std::chrono::microseconds span) {
    auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
    }
}

class SaveCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orvo-savecrash-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        DataManager::Reset();
    }
    void TearDown() override {
        engine::Prefs::Reset();
        DataManager::Reset();
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(SaveCrashTest, KilledCheckpointLeavesTheLastOrTheNextOneWhole) {
    const fs::path file = dir_ / "prefs.db";
    std::mt19937 rng(20240611u);
    std::uniform_int_distribution<int> acksBeforeKill(0, 2);
    std::uniform_int_distribution<int> spinMicros(0, 12000);  // about one save
    int acknowledged = 0;  // the newest checkpoint a child reported finished
    int unacknowledgedFound = 0;

    for (int round = 0; round < kKills; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunSaver(file, fds[1]);
        }
        close(fds[1]);
        for (int a = acksBeforeKill(rng); a > 0; --a) {
            std::optional<int> ack = ReadAck(fds[0]);
            if (!ack) break;
            acknowledged = *ack;
        }
        SpinFor(std::chrono::microseconds(spinMicros(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "saver failed with " << WEXITSTATUS(status);
        while (std::optional<int> ack = ReadAck(fds[0])) acknowledged = *ack;  // written before it died
        close(fds[0]);

        engine::LogCapture log;
        engine::Prefs::Install(engine::PrefStore::Open(file));
        engine::PrefStore& store = engine::Prefs::Store();
        AdData ad = DataManager::FromJson<AdData>();
        GameData game = DataManager::FromJson<GameData>();
        PlayerData player = DataManager::FromJson<PlayerData>();
        const int n = player.starCount;
        SCOPED_TRACE("round " + std::to_string(round) + ", acknowledged " + std::to_string(acknowledged) +
                     ", stored " + std::to_string(n));
        ASSERT_EQ(log.Count(engine::LogLevel::Error, ""), 0u);
        for (const char* backup : {"AdData.damaged", "GameData.damaged", "PlayerData.damaged"})
            ASSERT_FALSE(store.HasKey(backup));
        ASSERT_TRUE(n == acknowledged || n == acknowledged + 1);
        if (n == 0) {
            ASSERT_FALSE(store.HasKey("AdData") || store.HasKey("GameData") || store.HasKey("PlayerData"));
        } else {
            ASSERT_EQ(ToText(ad), ToText(AdAt(n)));
            ASSERT_EQ(ToText(game), ToText(GameAt(n)));
            ASSERT_EQ(store.GetString("PlayerData"), ToText(PlayerAt(n)));
        }
        if (n == acknowledged + 1) ++unacknowledgedFound;
        acknowledged = n;
        engine::Prefs::Reset();  // closes the file before the next child opens it
    }
    std::cout << "[ savecrash ] " << kKills << " kills, final checkpoint " << acknowledged << ", "
              << unacknowledgedFound << " found committed before its acknowledgement\n";
}

}  // namespace
}  // namespace orvo
