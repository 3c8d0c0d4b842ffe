// The whole game played headless by the robot finger on the bundled content: every episode of the
// current drama to its end, with the choices, the end screens and the checkpoints; then a second run on
// the same data folder goes on where the first one stopped, with the same counts.
#include "app/Autoplay.h"
#include "app/GameSession.h"
#include "tests/app/TestGame.h"

#include "engine/core/PlayerNotices.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/device/Device.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/sdk/AdMediation.h"
#include "engine/storage/PrefStore.h"
#include "game/boot/GameSetup.h"
#include "game/core/data/DataManager.h"
#include "game/dressup/MainMenuController.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace orvo::app {
namespace {

class AutoplayTest : public ::testing::Test {
protected:
    AutoplayTest() {
        GameSetup::ResetForNewRun();
        dataDir = testing::FreshTestDataDir("autoplay_test");
        options = testing::BundledGameOptions(dataDir, 11);
    }
    ~AutoplayTest() override { GameSetup::ResetForNewRun(); }

    AutoplaySummary Play(int episodes, ChoicePolicy choice, std::uint64_t seed = 3) {
        GameSetup::ResetForNewRun();
        GameSession session(options);
        AutoplaySettings settings;
        settings.episodes = episodes;
        settings.choice = choice;
        settings.seed = seed;
        return RunAutoplaySession(session, settings, [this](const std::string& line) { progress.push_back(line); });
    }

    std::filesystem::path dataDir;
    Options options;
    std::vector<std::string> progress;
};

TEST_F(AutoplayTest, TheRobotPlaysTheWholeDramaAndASecondRunGoesOnFromTheCheckpoint) {
    const AutoplaySummary first = Play(0, ChoicePolicy::First);
    ASSERT_TRUE(first.finished) << first.failure;
    ASSERT_FALSE(first.episodes.empty());
    EXPECT_EQ(first.episodes.front(), "Tessaron Ep01");
    EXPECT_EQ(first.episodes.back(), "Tessaron Ep09");
    EXPECT_EQ(first.episodesByDrama.at("Tessaron"), static_cast<int>(first.episodes.size()));
    EXPECT_EQ(progress.size(), first.episodes.size()) << "a progress line per episode";
    EXPECT_GT(first.ordinaryChoices, 0);
    EXPECT_GT(first.stars + first.cash, 0) << "the end screens paid out";
    EXPECT_EQ(first.dramaLevels.at("Tessaron"), static_cast<int>(first.episodes.size()) + 1);

    // The drama started over at its end: the next run plays its first episode again, with the counts kept.
    const AutoplaySummary second = Play(1, ChoicePolicy::First);
    ASSERT_TRUE(second.finished) << second.failure;
    ASSERT_EQ(second.episodes.size(), 1u);
    EXPECT_EQ(second.episodes.front(), "Tessaron Ep01");
    EXPECT_GE(second.cash, first.cash);
    EXPECT_GE(second.stars, first.stars);
}

TEST_F(AutoplayTest, ASecondRunStartsAtTheEpisodeAfterTheLastOnePlayed) {
    const AutoplaySummary first = Play(2, ChoicePolicy::Random, 5);
    ASSERT_TRUE(first.finished) << first.failure;
    EXPECT_EQ(first.episodes, (std::vector<std::string>{"Tessaron Ep01", "Tessaron Ep02"}));
    const AutoplaySummary second = Play(1, ChoicePolicy::Random, 5);
    ASSERT_TRUE(second.finished) << second.failure;
    EXPECT_EQ(second.episodes, (std::vector<std::string>{"Tessaron Ep03"}));
    EXPECT_GE(second.stars, first.stars);
    EXPECT_GE(second.cash, first.cash);
}

TEST_F(AutoplayTest, TheSecondDramaPlaysToItsEndToo) {
    // A saved game whose current drama is the second one (the story selection is not part of the game yet).
    std::filesystem::create_directories(dataDir);
    ASSERT_TRUE(engine::PrefStore::Open(dataDir / "prefs.db")->SetString("PlayerData", R"({"dramaName": "Velkane"})"));
    const AutoplaySummary run = Play(0, ChoicePolicy::First);
    ASSERT_TRUE(run.finished) << run.failure;
    EXPECT_EQ(run.episodes, (std::vector<std::string>{"Velkane Ep01", "Velkane Ep02"}));
    EXPECT_EQ(run.dramaLevels.at("Velkane"), 3);
}

TEST_F(AutoplayTest, RandomRunsRepeatByTheirSeedAndTakeEveryKindOfChoice) {
    options.remote["RvChoice"] = "RvChoiceOFF";  // video choices shown
    int gem = 0, video = 0;
    for (const std::uint64_t seed : {5u, 8u}) {
        SCOPED_TRACE(seed);
        std::filesystem::remove_all(dataDir);
        options.seed = seed;
        const AutoplaySummary first = Play(0, ChoicePolicy::Random, seed);
        ASSERT_TRUE(first.finished) << first.failure;
        std::filesystem::remove_all(dataDir);
        const AutoplaySummary again = Play(0, ChoicePolicy::Random, seed);
        EXPECT_EQ(again.episodes, first.episodes) << "the same seed takes the same branches";
        EXPECT_EQ(again.gemChoices, first.gemChoices) << FormatSummary(first) << FormatSummary(again);
        EXPECT_EQ(again.videoChoices, first.videoChoices);
        EXPECT_EQ(again.cash, first.cash);
        gem += first.gemChoices;
        video += first.videoChoices;
    }
    EXPECT_GT(gem, 0) << "a gem-cost choice was paid";
    EXPECT_GT(video, 0) << "a video choice was watched";
}

// The start read every episode file; one damaged while the game runs fails when its episode loads. The
// run ends there with the file and the fault named (the player's notice says it too), instead of
// bouncing to the main scene whose only way on leads back to the same file.
TEST_F(AutoplayTest, AnEpisodeFileDamagedDuringTheRunEndsItNamingTheFileInsteadOfGoingRound) {
    const std::filesystem::path content = dataDir / "content";
    std::filesystem::create_directories(dataDir);
    std::filesystem::copy(options.contentDir, content, std::filesystem::copy_options::recursive);
    options.contentDir = content.string();
    GameSetup::ResetForNewRun();
    GameSession session(options);
    { std::ofstream(content / "story" / "episodes" / "Tessaron" / "Ep02.json") << "{\"name\": \"Ep02\", \"star\": -1}"; }

    AutoplaySettings settings;
    settings.episodes = 3;
    const AutoplaySummary run = RunAutoplaySession(session, settings, nullptr);
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(run.episodes, (std::vector<std::string>{"Tessaron Ep01"}));
    EXPECT_NE(run.failure.find("Tessaron Ep02 cannot be loaded"), std::string::npos) << run.failure;
    EXPECT_NE(run.failure.find("story/episodes/Tessaron/Ep02.json: \"star\""), std::string::npos) << run.failure;
    EXPECT_EQ(std::string(session.StopReason()), run.failure);
    EXPECT_LT(run.simulatedSeconds, 300.0) << "it stopped as the load failed, not at a time-out";
    EXPECT_EQ(engine::Object::FindFirstOfType<MainMenuController>(), nullptr) << "no round through the main scene";
    ASSERT_FALSE(engine::PlayerNotices::Current().empty());
    EXPECT_NE(engine::PlayerNotices::Current().back().text.find("Ep02.json"), std::string::npos);
}

// The rating prompt opens at drama level 11; the robot taps every 0.2 s, faster than its 0.35 s fades,
// which used to restart its close for ever and stop every run there. Videos are loaded ahead, so no tap
// on a video offer finds none.
TEST_F(AutoplayTest, TheRobotGetsPastTheRatingPromptAndEveryVideoTapFindsAVideo) {
    options.remote["RvChoice"] = "RvChoiceOFF";
    const AutoplaySummary run = Play(13, ChoicePolicy::Random, 9);
    ASSERT_TRUE(run.finished) << run.failure;
    EXPECT_EQ(run.dramaLevels.at("Tessaron"), 14);
    // The run's store closed with its session: read what it left on disk.
    EXPECT_EQ(engine::PrefStore::Open(dataDir / "prefs.db")->GetInt("AppStoreReview", 0), 1)
        << "the prompt was shown and closed";
    EXPECT_LE(engine::Device::Instance().OpenedUrls().size(), 1u) << "the store link opens once at most";
    EXPECT_GT(run.videoTaps, 0);
    EXPECT_EQ(run.videoTapsUnloaded, 0);
}

// Saves that do not reach the disk used to pass unseen ("every episode ended normally", exit 0). The
// run now says which episode's saves failed and why, and the summary says the game was not saved.
TEST_F(AutoplayTest, SavesThatCannotBeWrittenAreNamedInTheProgressAndTheSummary) {
    GameSetup::ResetForNewRun();
    GameSession session(options);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir / "prefs.db").c_str(), &db), SQLITE_OK);
        for (const char* when : {"INSERT", "UPDATE"}) {
            const std::string sql = std::string("CREATE TRIGGER no_save_") + when + " BEFORE " + when +
                                    " ON prefs BEGIN SELECT RAISE(ABORT, 'no room for the save'); END";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(db);
    }
    AutoplaySettings settings;
    settings.episodes = 2;
    const AutoplaySummary summary =
        RunAutoplaySession(session, settings, [this](const std::string& line) { progress.push_back(line); });
    EXPECT_TRUE(summary.finished) << summary.failure;
    ASSERT_FALSE(summary.saveFailure.empty());
    EXPECT_NE(summary.saveFailure.find("the last checkpoint is not saved"), std::string::npos) << summary.saveFailure;
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_NE(progress[1].find("could not be written"), std::string::npos) << progress[1];
    EXPECT_NE(progress[1].find("episode 1 (Tessaron Ep01)"), std::string::npos) << progress[1];
    const std::string text = FormatSummary(summary);
    EXPECT_NE(text.find("  not saved: "), std::string::npos) << text;
    EXPECT_EQ(text.find("every episode ended normally"), std::string::npos) << text;
}

}  // namespace
}  // namespace orvo::app
