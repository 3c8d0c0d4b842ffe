// DataManager: the three saved records in the preference store, their defaults, their stored form and
// what happens to a damaged stored text.
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerNotices.h"
#include "engine/storage/Json.h"
#include "engine/storage/PrefStore.h"
#include "game/core/data/DataManager.h"
#include "tests/game/core/RecordSamples.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>

#include <string>
#include <vector>

namespace orvo {
namespace {

using engine::LogLevel;
using engine::Prefs;
using engine::json::Json;

// The records and the preference store are static and shared by the whole process. A test
// therefore starts with a new in-memory store and default records, and has to clear up for itself
// what the fixture does not touch, such as PlayerNotices.
class DataManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
    }
    void TearDown() override {
        DataManager::Reset();
        Prefs::Reset();
    }
    static engine::PrefStore& Store() { return Prefs::Store(); }
    // A missing key gives a marker text instead of an empty optional, so a failed comparison shows
    // that the key was absent and not merely empty.
    static std::string Stored(const std::string& key) { return Store().GetString(key).value_or("<absent>"); }

    // What the next start of the game reads.
    static void Restart() {
        // Clears what is in memory but leaves the store alone, so only saved values come back. The
        // load order is the one Init uses, and the log order checks depend on it. The catalogues
        // are not loaded, so these tests need no content folder.
        DataManager::Reset();
        DataManager::_adData = DataManager::FromJson<AdData>();
        DataManager::_gameData = DataManager::FromJson<GameData>();
        DataManager::_playerData = DataManager::FromJson<PlayerData>();
    }
};

// Reads a stored text through the JSON layer alone, so looking at the store does not go through
// DataManager's own loading, with its log lines, damage list and backups.
PlayerData StoredPlayer(const std::string& text) {
    PlayerData p;
    engine::json::FromText(text, p);
    return p;
}

// Gives the names in the order the object holds them. The field order test means something only
// while Json keeps insertion order; a type that sorts its keys would make it fail.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// With no stored keys, a load gives defaults, reports no error and leaves the store empty. Writing
// is left to the first checkpoint.
TEST_F(DataManagerTest, FreshInstallStartsFromDefaultsAndWritesNothing) {
    engine::LogCapture log;
    Restart();
    const PlayerData& p = DataManager::_playerData;
    EXPECT_EQ(p.dramaName, "Tessaron");
    EXPECT_EQ(p.starCount + p.cashCount + p.gemCount, 0);
    EXPECT_EQ(p.adToGemCount, 10);
    EXPECT_EQ(p.luckSpinAdCount, 8);
    EXPECT_EQ(p.adToStarCount, 5);
    EXPECT_EQ(p.cashToStarCount, 1);
    EXPECT_EQ(p.needGemsCount, 3);
    EXPECT_TRUE(p.isFirstStartUp);
    EXPECT_TRUE(p.dramaSchedule.empty());
    EXPECT_TRUE(p.decoratHouseDatas.empty());
    // Comparing the texts covers every stored member at once, including ones added later.
    EXPECT_EQ(engine::json::ToText(p.makeupSculpt), engine::json::ToText(MakeupSculptData{}));
    EXPECT_EQ(engine::json::ToText(p.keepCatData), engine::json::ToText(KeepCatData{}));
    EXPECT_TRUE(DataManager::_gameData.isAudible);
    EXPECT_TRUE(DataManager::_gameData.isVibrate);
    EXPECT_FALSE(DataManager::_gameData.isOpenTermsOfService);
    EXPECT_FALSE(DataManager::_adData.isNoBannerAd);

    // This record has no key in the store; its values come from the Reset inside Restart.
    const NotSaveData& run = DataManager::_dontSaveData;
    EXPECT_TRUE(run.rvChoice && run.isTutorialStop && run.isGameRestart);
    EXPECT_EQ(run.crossPromoteLevel, 15);

    for (const char* key : {"AdData", "GameData", "PlayerData"}) {
        EXPECT_FALSE(Store().HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(LogLevel::Info, std::string(key) + "--> ")) << key;
    }
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0u);
    // One line per record and nothing else. The text after the arrow is what was read from the
    // store, so it is empty here.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "AdData--> ");
    EXPECT_EQ(log.Lines()[1].text, "GameData--> ");
    EXPECT_EQ(log.Lines()[2].text, "PlayerData--> ");
}

TEST_F(DataManagerTest, InitLoadsTheCataloguesThenAdGameAndPlayerData) {
    // The resource root is global. It is put back right after Init and before the first check, so
    // a failing check cannot leave the wrong root for later tests.
    const auto previousRoot = engine::Resources::Root();
    engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
    // Only the player record is stored, so the log has to show its text and two empty ones.
    Store().SetString("PlayerData", R"({"starCount":4})");
    engine::LogCapture log;
    DataManager::Init();
    engine::Resources::SetRoot(previousRoot);

    EXPECT_NE(DataManager::_allConfig.dramaObjectArray.GetDramaObjectItem("Tessaron"), nullptr);
    EXPECT_FALSE(DataManager::_allConfig.clothChangingData.outfitsDatas.empty());
    EXPECT_EQ(DataManager::_playerData.starCount, 4);
    // Init also loads the catalogues, which may log lines of their own. Keeping only lines with
    // the arrow leaves the record loads, whose order is then compared.
    std::vector<std::string> recordLines;
    for (const auto& line : log.Lines())
        if (line.text.find("--> ") != std::string::npos) recordLines.push_back(line.text);
    EXPECT_EQ(recordLines, (std::vector<std::string>{"AdData--> ", "GameData--> ", "PlayerData--> {\"starCount\":4}"}));
}

// An empty text is not valid JSON, yet it is treated like an absent key: no error and no backup.
TEST_F(DataManagerTest, EmptyStoredTextMeansDefaults) {
    Store().SetString("PlayerData", "");
    engine::LogCapture log;
    PlayerData p = DataManager::FromJson<PlayerData>();
    EXPECT_EQ(p.adToGemCount, 10);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0u);
    EXPECT_FALSE(Store().HasKey("PlayerData.damaged"));
}

// Works in two steps. Two saves in a row show that saving itself changes nothing; a save after
// Restart shows that loading lost or altered nothing, since any difference would appear in the new
// text. The checks on single values then make sure the texts are not equally wrong.
TEST_F(DataManagerTest, SaveLoadSaveGivesIdenticalTexts) {
    DataManager::_playerData = testing::PopulatedPlayer();
    DataManager::_gameData.isAudible = false;
    DataManager::_adData.isNoRewardedAd = true;
    DataManager::SaveData();
    const std::string player = Stored("PlayerData"), game = Stored("GameData"), ad = Stored("AdData");
    DataManager::SaveData();
    EXPECT_EQ(Stored("PlayerData"), player) << "two saves in a row";

    Restart();
    DataManager::SaveData();
    EXPECT_EQ(Stored("PlayerData"), player);
    EXPECT_EQ(Stored("GameData"), game);
    EXPECT_EQ(Stored("AdData"), ad);

    const PlayerData& p = DataManager::_playerData;
    EXPECT_EQ(p.starCount, 12);
    ASSERT_EQ(p.dramaSchedule.size(), 2u);
    EXPECT_EQ(p.dramaSchedule[0].playDramas, std::vector<std::string>{"Ep01"});
    EXPECT_EQ(p.dramaSchedule[0].favorabilities.at(0).name, "林木");
    // Both optionals must hold a value before the lines below reach through them, so this is an
    // ASSERT and stops the test.
    ASSERT_TRUE(p.dramaSchedule[0].sceneData && p.dramaSchedule[0].sceneData->requirement);
    EXPECT_EQ(p.dramaSchedule[0].sceneData->requirement->displayText, "穿上红裙");
    EXPECT_EQ(p.dramaSchedule[0].sceneData->plotBranch, PlotBranch::B);
    EXPECT_FALSE(p.dramaSchedule[1].sceneData.has_value());
    // The sample's dramaName is Velkane, and isRepeat was set on that drama's entry.
    EXPECT_TRUE(p.IsRepeat());
    EXPECT_EQ(p.makeupSculpt.haircutColor.defaultColor, kDefaultHairColor);
    EXPECT_TRUE(p.makeupSculpt.IsUnlockLipstickColor(Color{200.0f / 255.0f, 30.0f / 255.0f, 60.0f / 255.0f, 1.0f}));
    EXPECT_EQ(p.decoratHouseDatas.at(0).GetDecoValue("lamp"), "lamp_01");
    // An exact comparison on purpose: the float has to be written with enough digits to read back
    // as the same value.
    EXPECT_EQ(p.keepCatData.feedEXP, 33.333332f);
    EXPECT_FALSE(DataManager::_gameData.isAudible);
    EXPECT_TRUE(DataManager::_adData.isNoRewardedAd);
}

// Fixes the details of the stored form that existing saves depend on.
TEST_F(DataManagerTest, StoredTextIsCompactWithEnumsAsIntegersAndNoneAsNull) {
    PlayerData p;
    p.GetDecoratHouse(RoomType::cloakroom);
    p.CreateSceneData(std::nullopt, "Tessaron", "");
    Json j = engine::json::ToJson(p);
    // The enum's number is stored, not its name, so renumbering RoomType would turn saved rooms
    // into other rooms.
    EXPECT_EQ(j["decoratHouseDatas"][0]["roomType"], 4);
    // A drama without a scene still writes the member, as null, instead of leaving it out.
    EXPECT_TRUE(j["dramaSchedule"][0]["sceneData"].is_null());
    EXPECT_EQ(j["makeupSculpt"]["suit"]["modifyName"], "");
    // The float 0.6f widened to a double is about 0.60000002, which differs from the parsed 0.6.
    // The check holds only if floats are brought to their short decimal form before they are
    // stored.
    EXPECT_EQ(j["makeupSculpt"]["lipstickColor"], Json::parse(R"({"r":0.6,"g":0.6,"b":0.6,"a":1.0})"));
    std::string text = engine::json::ToText(p);
    EXPECT_EQ(text, Json::parse(text).dump());  // compact: no white space between members
    // The two names must stand directly side by side, which checks member order and the lack of
    // spaces in the text itself.
    EXPECT_NE(text.find(R"("dramaName":"Tessaron","dramaSchedule")"), std::string::npos);
}

// The lists are complete, so a field that is added, removed or moved has to be changed here as
// well. The names are the stored keys, odd spellings included: after a rename, the old key in a
// save would be skipped as unknown and the member would take its default.
TEST_F(DataManagerTest, MembersFollowTheFieldOrder) {
    // The populated player is needed because the checks below look at element 0 of several lists,
    // which would be empty in a default record.
    const Json player = engine::json::ToJson(testing::PopulatedPlayer());
    EXPECT_EQ(Keys(player),
              (std::vector<std::string>{
                  "starCount", "cashCount", "gemCount", "dramaName", "dramaSchedule", "buyGemToCashCount",
                  "buyGemToCashCountX3", "adToGemCount", "adToGemAllCount", "luckSpinAdCount", "luckSpinAdAllCount",
                  "adToStarCount", "cashToStarCount", "makeupSculpt", "isUnlockCloset", "isNeedGems", "needGemsCount",
                  "decoratHouseDatas", "isDecoratStart", "isDecoratEnd", "isUnlockDeco", "isUnlockCat", "keepCatData",
                  "isDecoRoomRewardGuide", "isKeepCatRewardGuide", "isKeepCatFeedGuide", "isKeepCatMoodGuide",
                  "isDialogueGuide", "isGameCompletedGuide", "ClothChangingGuide", "DecoGuide", "KeepCatGuide",
                  "bePrettyGuide", "isUnlockStar", "isUnlockStory", "showShopTypeCount", "isEpisodesPanel",
                  "isFirstStartUp", "isGiftGem", "UnlockCrossPromote", "pendingEpisodeReward", "pendingLuckSpin"}));
    EXPECT_EQ(Keys(player["makeupSculpt"]),
              (std::vector<std::string>{
                  "isBuyOutfitFree", "isBuyHaircutFree", "isBuyHaircutColorFree", "isBuyMakeupFree",
                  "isBuyLipstickFree", "isBuyContactLenseFree", "suit", "unlockSuit", "haircutName", "haircutNames",
                  "haircutColor", "unlockHaircutColors", "makeupValue", "makeupColor", "unlockMakeupColors", "eyeName",
                  "unlockEyeNames", "lipstickColor", "unlockLipstickColors", "isAcne", "isTeeth", "isGlasses"}));
    EXPECT_EQ(Keys(player["makeupSculpt"]["suit"]), (std::vector<std::string>{"suitName", "modifyName"}));
    EXPECT_EQ(Keys(player["makeupSculpt"]["unlockHaircutColors"][0]),
              (std::vector<std::string>{"highlightColor", "defaultColor"}));
    EXPECT_EQ(Keys(player["makeupSculpt"]["makeupColor"]),
              (std::vector<std::string>{"eyebrowColor", "eyeShadowColor", "blushColor"}));
    EXPECT_EQ(Keys(player["makeupSculpt"]["lipstickColor"]), (std::vector<std::string>{"r", "g", "b", "a"}));
    EXPECT_EQ(Keys(player["decoratHouseDatas"][0]),
              (std::vector<std::string>{"roomType", "isUnlock", "isGainRewards", "houseItems", "isExternal",
                                        "isInternal"}));
    // Decorations are stored as a list of key and value pairs, not as an object with one member
    // per item.
    EXPECT_EQ(Keys(player["decoratHouseDatas"][0]["houseItems"][0]), (std::vector<std::string>{"key", "value"}));
    EXPECT_EQ(Keys(player["keepCatData"]),
              (std::vector<std::string>{"interactArray", "chocker", "glasses", "hat", "bowl", "catNest", "shelf",
                                        "isAdoptCat", "isOnceMore", "rewardLevel1", "rewardEXP1", "feedEXP",
                                        "moodEXP"}));
    EXPECT_EQ(Keys(engine::json::ToJson(GameData{})),
              (std::vector<std::string>{"isVibrate", "isAudible", "isOpenTermsOfService", "isOpenTrackingUser"}));
    EXPECT_EQ(Keys(engine::json::ToJson(AdData{})),
              (std::vector<std::string>{"InterstitialAdCount", "RewardedAdCount", "BannerAdCount", "AppOpenAdCount",
                                        "MrecAdCount", "isNoInterstitialAd", "isNoRewardedAd", "isNoBannerAd",
                                        "isNoAppOpenAd", "isNoMrecAd"}));
}

// A text from an older build lacks the newer members, and a newer build's text may carry members this
// one does not know: the first keep their defaults, the second are skipped, and neither is damage.
TEST_F(DataManagerTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    // Unknown members appear at the top level, with nested content, and inside makeupSculpt. That
    // record and keepCatData are also incomplete, so defaults have to be kept member by member at
    // depth too.
    Store().SetString("PlayerData", R"({"starCount":7,"futureField":[1,{"x":2}],"makeupSculpt":{"haircutName":"hair_010","glow":true},"keepCatData":{"hat":"hat_01"}})");
    Store().SetString("GameData", R"({"isAudible":false})");
    engine::LogCapture log;
    Restart();
    const PlayerData& p = DataManager::_playerData;
    EXPECT_EQ(p.starCount, 7);
    EXPECT_EQ(p.adToGemCount, 10);
    EXPECT_EQ(p.dramaName, "Tessaron");
    EXPECT_TRUE(p.isFirstStartUp);
    EXPECT_EQ(p.makeupSculpt.haircutName, "hair_010");
    // The list keeps its default although haircutName was read as hair_010: loading does not bring
    // the two into line.
    EXPECT_EQ(p.makeupSculpt.haircutNames, std::vector<std::string>{"hair_005"});
    EXPECT_TRUE(p.makeupSculpt.IsUnlockSuitContain("suit1", ""));
    EXPECT_EQ(p.keepCatData.hat, "hat_01");
    EXPECT_EQ(p.keepCatData.feedEXP, 50.0f);
    EXPECT_FALSE(DataManager::_gameData.isAudible);
    EXPECT_TRUE(DataManager::_gameData.isVibrate);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0u);
    EXPECT_FALSE(Store().HasKey("PlayerData.damaged"));

    DataManager::SaveData();  // the next checkpoint writes every member
    EXPECT_EQ(Stored("PlayerData"), engine::json::ToText(p));
    // Unknown members are not carried along. The first save after a load drops them, and no backup
    // holds them because they do not count as damage.
    EXPECT_EQ(Stored("PlayerData").find("futureField"), std::string::npos);
}

// A damaged stored record must not be lost at the next checkpoint: its text is kept under a backup
// key, the fault is reported, and the game goes on from the defaults.
TEST_F(DataManagerTest, DamagedTextIsKeptReportedAndReplacedByDefaults) {
    // These faults leave no record to read at all, so every member takes its default. Two kinds
    // are told apart: text that does not parse, and text that parses but is not an object, such as
    // an array or null.
    struct Case {
        const char* name;
        std::string text;
        const char* fault;  // part of the error line
    };
    const Case cases[] = {
        {"cut short", R"({"starCount":12,"dramaName":"Vel)", "not valid JSON"},
        {"not an object", R"([1,2,3])", "expected an object"},
        {"null", "null", "expected an object"},
        {"trailing garbage", R"({"starCount":1} x)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case. A backup left by the case before would send this one to the
        // key PlayerData.damaged.2.
        Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        Store().SetString("PlayerData", c.text);
        engine::LogCapture log;
        Restart();
        EXPECT_EQ(DataManager::_playerData.starCount, 0);
        EXPECT_EQ(DataManager::_playerData.adToGemCount, 10);
        EXPECT_EQ(Stored("PlayerData.damaged"), c.text);
        // Each count of 1 means that the record name, the fault and the backup key each occur in
        // exactly one error line, so the damage is not reported twice.
        EXPECT_EQ(log.Count(LogLevel::Error, "PlayerData"), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error, c.fault), 1u);
        EXPECT_EQ(log.Count(LogLevel::Error, "\"PlayerData.damaged\""), 1u);
        // The raw text is logged even when it cannot be read.
        EXPECT_TRUE(log.Contains(LogLevel::Info, "PlayerData--> " + c.text));

        DataManager::SaveData();
        EXPECT_EQ(Stored("PlayerData.damaged"), c.text) << "the backup survives the checkpoint";
        // The record's own key now holds plain defaults, so the backup is the only copy of the old
        // text.
        EXPECT_EQ(Stored("PlayerData"), engine::json::ToText(PlayerData{}));
    }
}

// One bad member used to reset the whole record (Ep01 with an empty wallet). It costs that member
// alone now: it takes its default, the rest is read, the text is kept, and the player is told which.
TEST_F(DataManagerTest, OneBadMemberTakesItsDefaultAndTheRestOfTheRecordIsKept) {
    struct Case {
        const char* name;
        // Changes one value in the JSON of a sound record, so the text still parses and only that
        // member is wrong.
        std::function<void(Json&)> damage;
        // The path as it is reported: names joined by dots, list positions in brackets.
        const char* member;  // the one reported reset
        std::function<void(const PlayerData&)> check;
    };
    // 3000000000 is above 2147483647, the largest 32-bit int, and 1e39 is above the largest float,
    // about 3.4e38. The negative values have the right type but are below what the member allows.
    // A member falls back to its own default, so dramaLevel -1 becomes 1, not the sample's 2. A
    // list element of the wrong kind is dropped instead, so dramaSchedule shrinks from two entries
    // to one.
    const Case cases[] = {
        {"integer out of range", [](Json& j) { j["starCount"] = 3000000000LL; }, "starCount",
         [](const PlayerData& p) { EXPECT_EQ(p.starCount, 0); }},
        {"colour out of range", [](Json& j) { j["makeupSculpt"]["unlockHaircutColors"][0]["highlightColor"]["r"] = 1e39; },
         "makeupSculpt.unlockHaircutColors[0].highlightColor.r",
         [](const PlayerData& p) {
             // Only r is lost. The entry stays in the list and g keeps its stored value, so the
             // reset reaches no further than the single number.
             ASSERT_EQ(p.makeupSculpt.unlockHaircutColors.size(), 1u);
             EXPECT_EQ(p.makeupSculpt.unlockHaircutColors[0].highlightColor.r, engine::Color{}.r);
             EXPECT_EQ(p.makeupSculpt.unlockHaircutColors[0].highlightColor.g, 220.0f / 255.0f);
         }},
        {"null integer", [](Json& j) { j["cashCount"] = nullptr; }, "cashCount",
         [](const PlayerData& p) { EXPECT_EQ(p.cashCount, 0); }},
        {"wrong type", [](Json& j) { j["dramaName"] = 5; }, "dramaName",
         [](const PlayerData& p) { EXPECT_EQ(p.dramaName, PlayerData{}.dramaName); }},
        {"negative currency", [](Json& j) { j["gemCount"] = -5; }, "gemCount",
         [](const PlayerData& p) { EXPECT_EQ(p.gemCount, 0); }},
        {"negative level", [](Json& j) { j["dramaSchedule"][0]["dramaLevel"] = -1; }, "dramaSchedule[0].dramaLevel",
         [](const PlayerData& p) { EXPECT_EQ(p.dramaSchedule[0].dramaLevel, 1); }},
        {"list element of the wrong kind", [](Json& j) { j["dramaSchedule"][1] = 7; }, "dramaSchedule[1]",
         [](const PlayerData& p) { EXPECT_EQ(p.dramaSchedule.size(), 1u); }},
    };
    const PlayerData populated = testing::PopulatedPlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        // Notices are global and the fixture does not clear them; one left from the last case
        // would break the count of 1 below.
        engine::PlayerNotices::Reset();
        Json j = engine::json::ToJson(populated);
        c.damage(j);
        const std::string text = j.dump();
        Store().SetString("PlayerData", text);
        engine::LogCapture log;
        Restart();

        const PlayerData& p = DataManager::_playerData;
        c.check(p);
        // Everything else is the player's, as stored.
        if (std::string(c.member) != "starCount") EXPECT_EQ(p.starCount, 12);
        if (std::string(c.member) != "cashCount") EXPECT_EQ(p.cashCount, 340);
        if (std::string(c.member) != "dramaName") EXPECT_EQ(p.dramaName, "Velkane");
        // The sample has 3 and the default is 10, so this would catch a reset of the whole record.
        EXPECT_EQ(p.adToGemCount, 3);
        EXPECT_EQ(p.makeupSculpt.unlockSuit.size(), populated.makeupSculpt.unlockSuit.size());
        EXPECT_EQ(p.dramaSchedule[0].favorabilities.size(), 1u);

        // The other two records have no stored text, and an absent record is not damage, so only
        // the player record is listed.
        ASSERT_EQ(DataManager::Damage().size(), 1u);
        const RecordDamage& damage = DataManager::Damage()[0];
        EXPECT_EQ(damage.key, "PlayerData");
        EXPECT_EQ(damage.reset, std::vector<std::string>{c.member});
        EXPECT_EQ(damage.backupKey, "PlayerData.damaged");
        EXPECT_EQ(Stored("PlayerData.damaged"), text);
        EXPECT_EQ(log.Count(LogLevel::Error, c.member), 1u);
        ASSERT_EQ(engine::PlayerNotices::Current().size(), 1u);
        const std::string notice = engine::PlayerNotices::Current()[0].text;
        EXPECT_NE(notice.find(c.member), std::string::npos) << notice;
        EXPECT_NE(notice.find("\"PlayerData.damaged\""), std::string::npos) << notice;
        // The player sees the same words that the damage entry gives, so the member and the backup
        // key are named in both.
        EXPECT_EQ(notice, damage.Describe());

        // The save writes the record with the default in place of the bad value. The next load
        // then finds nothing to report, so the player is told once and not at every start.
        DataManager::SaveData();
        Restart();
        EXPECT_TRUE(DataManager::Damage().empty()) << "what was read is saved as a sound record";
        if (std::string(c.member) != "starCount") EXPECT_EQ(DataManager::_playerData.starCount, 12);
    }
    engine::PlayerNotices::Reset();
}

// A record stored as another kind of value (an integer, a blob) is kept under the backup key as it
// was stored, like a damaged text, instead of being overwritten at the next checkpoint.
TEST_F(DataManagerTest, ARecordStoredAsAnotherKindIsKeptUnderTheBackupKey) {
    // The value is a stored integer, not a text. The checks use GetInt because the backup keeps
    // that kind and is not turned into a string.
    Store().SetInt("AdData", 42);
    Store().SetInt("AdData.damaged", 41);  // an earlier, different backup stays
    engine::LogCapture log;
    EXPECT_FALSE(DataManager::FromJson<AdData>().isNoBannerAd);
    EXPECT_EQ(Store().GetInt("AdData.damaged"), 41);
    // The first backup key already holds 41, which differs, so 42 goes to the next free name.
    EXPECT_EQ(Store().GetInt("AdData.damaged.2"), 42);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"AdData.damaged.2\""));
    ASSERT_EQ(DataManager::Damage().size(), 1u);
    // An empty reset list means that no single member was at fault, unlike the one-member cases
    // above, where the list names the path.
    EXPECT_TRUE(DataManager::Damage()[0].reset.empty()) << "the whole record took its defaults";
    // The record is read again with the bad value still in place, as at a second start. It matches
    // the copy under AdData.damaged.2, so no third key is made.
    DataManager::FromJson<AdData>();
    EXPECT_FALSE(Store().HasKey("AdData.damaged.3")) << "the same value is kept once";
    DataManager::SaveData();
    EXPECT_EQ(Store().GetInt("AdData.damaged.2"), 42);
    engine::PlayerNotices::Reset();
}

// A checkpoint that cannot be written is reported (log, notice, result), the game keeps its state, and
// the failed checkpoint is written once more before exit; a later save that succeeds clears the notice.
TEST_F(DataManagerTest, AFailedSaveIsToldKeptAndWrittenAgain) {
    // mkdtemp fills in the X characters in place, so this has to be a writable array; afterwards
    // it holds the folder's name, which the clean-up uses. A real file is needed because a second
    // SQLite connection must reach the same database, which an in-memory store would not allow.
    char pattern[] = "/tmp/orvo-datamanager-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path file = std::filesystem::path(pattern) / "prefs.db";
    Prefs::Install(engine::PrefStore::Open(file));
    engine::PlayerNotices::Reset();
    DataManager::_playerData.starCount = 1;
    // This first save must succeed: it gives the store a good checkpoint with starCount 1 to fall
    // back on.
    ASSERT_TRUE(DataManager::SaveData());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // Blocks inserts and updates alike, so the save fails whichever of the two the store uses
        // to write a key. Triggers are kept in the database file, so they also act on the store's
        // own connection and remain after this one is closed.
        for (const char* when : {"INSERT", "UPDATE"}) {
            const std::string sql = std::string("CREATE TRIGGER no_save_") + when + " BEFORE " + when +
                                    " ON prefs BEGIN SELECT RAISE(ABORT, 'no room for the save'); END";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        sqlite3_close(db);
    }
    engine::LogCapture log;
    DataManager::_playerData.starCount = 2;
    EXPECT_FALSE(DataManager::SaveData());
    EXPECT_EQ(DataManager::_playerData.starCount, 2) << "the game keeps its state";
    EXPECT_FALSE(DataManager::ToJsonAndSave(DataManager::_gameData));
    // Three saves: the good one, the failed SaveData and the failed ToJsonAndSave. SaveData counts
    // once although it writes three records.
    EXPECT_EQ(DataManager::Saving().saves, 3);
    EXPECT_EQ(DataManager::Saving().failed, 2);
    EXPECT_TRUE(DataManager::Saving().unsaved);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the game could not be saved"));
    // Two saves failed, but there is one notice: the second failure does not add another under the
    // key save.
    ASSERT_EQ(engine::PlayerNotices::Current().size(), 1u);
    EXPECT_EQ(engine::PlayerNotices::Current()[0].key, "save");
    EXPECT_NE(engine::PlayerNotices::Current()[0].text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(StoredPlayer(Stored("PlayerData")).starCount, 1) << "the last checkpoint that was saved";

    // Still failing at exit: nothing is lost in memory, and it says so.
    DataManager::_playerData.starCount = 3;  // not a checkpoint: not what the retry writes
    // The retry writes the texts of the failed checkpoint, not the records as they are now, so the
    // 3 set above must not reach the store.
    EXPECT_FALSE(DataManager::RetryUnsaved());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // With both triggers gone the database accepts writes again, and the same retry can
        // succeed.
        sqlite3_exec(db, "DROP TRIGGER no_save_INSERT; DROP TRIGGER no_save_UPDATE", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Success clears the unsaved flag and removes the notice. The store then holds 2 while memory
    // holds 3.
    EXPECT_TRUE(DataManager::RetryUnsaved());
    EXPECT_FALSE(DataManager::Saving().unsaved);
    EXPECT_TRUE(engine::PlayerNotices::Current().empty());
    EXPECT_EQ(StoredPlayer(Stored("PlayerData")).starCount, 2) << "the failed checkpoint";
    // With nothing waiting, a retry counts as a success, so an exit path can call it without
    // checking first.
    EXPECT_TRUE(DataManager::RetryUnsaved()) << "nothing left";

    // An ordinary save takes the records as they are now, so the 3 arrives in the store.
    EXPECT_TRUE(DataManager::SaveData());
    EXPECT_EQ(StoredPlayer(Stored("PlayerData")).starCount, 3);
    // Let go of the store before its folder is deleted, so the database file is not removed while
    // still in use. TearDown resets Prefs a second time.
    Prefs::Reset();
    std::filesystem::remove_all(pattern);
    engine::PlayerNotices::Reset();
}

TEST_F(DataManagerTest, BackupsNeverOverwriteAnEarlierOneNorRepeatTheSameText) {
    const std::string first = R"({"starCount":)";
    // Valid JSON with one member of the wrong type. It needs a backup just as the cut-off text
    // does, because the next save would overwrite it.
    const std::string second = R"({"isAudible":"x"})";
    Store().SetString("GameData", first);
    DataManager::FromJson<GameData>();
    DataManager::FromJson<GameData>();  // the same damage met at the next start
    Store().SetString("GameData", second);
    DataManager::FromJson<GameData>();
    // The first text returns after a different one was backed up. It has to be compared with all
    // earlier backups, not only the newest; otherwise it would be stored again as
    // GameData.damaged.3.
    Store().SetString("GameData", first);
    // Capturing starts here, so the message checked below can only come from this last load.
    engine::LogCapture log;
    DataManager::FromJson<GameData>();

    EXPECT_EQ(Stored("GameData.damaged"), first);
    EXPECT_EQ(Stored("GameData.damaged.2"), second);
    EXPECT_FALSE(Store().HasKey("GameData.damaged.3"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already kept under \"GameData.damaged\""));
}

// A key that exists but holds no text is not treated as absent: the defaults are the same, but an
// error is logged.
TEST_F(DataManagerTest, RecordKeyHoldingANumberIsReportedAndDefaultsUsed) {
    Store().SetInt("AdData", 42);
    engine::LogCapture log;
    AdData ad = DataManager::FromJson<AdData>();
    EXPECT_FALSE(ad.isNoBannerAd);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AdData"));
}

TEST_F(DataManagerTest, SaveDataStoresAndLogsTheThreeRecordsInOrder) {
    DataManager::_playerData.starCount = 3;
    DataManager::_adData.isNoMrecAd = true;
    engine::LogCapture log;
    DataManager::SaveData();
    const std::string ad = engine::json::ToText(DataManager::_adData);
    const std::string game = engine::json::ToText(DataManager::_gameData);
    const std::string player = engine::json::ToText(DataManager::_playerData);
    EXPECT_EQ(Stored("AdData"), ad);
    EXPECT_EQ(Stored("GameData"), game);
    EXPECT_EQ(Stored("PlayerData"), player);
    // A save that succeeds logs the three stored texts and nothing more. The order is the same as
    // for loading.
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text, "AdData--> " + ad);
    EXPECT_EQ(log.Lines()[1].text, "GameData--> " + game);
    EXPECT_EQ(log.Lines()[2].text, "PlayerData--> " + player);
}

// The sound switch stores the settings at once; a currency change made meanwhile waits for the next
// checkpoint.
TEST_F(DataManagerTest, ToJsonAndSaveOfGameDataStoresOnlyTheSettings) {
    // Gives the store a player text to compare with, so the check below shows that it was left
    // alone and not just missing.
    DataManager::SaveData();
    const std::string playerBefore = Stored("PlayerData");
    DataManager::_playerData.gemCount = 50;
    DataManager::_gameData.isAudible = false;
    DataManager::_gameData.isVibrate = false;
    engine::LogCapture log;
    DataManager::ToJsonAndSave(DataManager::_gameData);

    // Written out in full to fix the member order and the compact form of the settings.
    EXPECT_EQ(Stored("GameData"), R"({"isVibrate":false,"isAudible":false,"isOpenTermsOfService":false,"isOpenTrackingUser":false})");
    EXPECT_EQ(Stored("PlayerData"), playerBefore);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "GameData--> " + Stored("GameData"));

    Restart();
    EXPECT_FALSE(DataManager::_gameData.isAudible);
    // The 50 gems were only in memory. No checkpoint followed the change, so the restart brings
    // back the stored 0.
    EXPECT_EQ(DataManager::_playerData.gemCount, 0);
}

// Every run-only value checked here is first moved off its default. The save in between shows that
// a checkpoint does not carry them over, so the restart has to give the defaults again.
TEST_F(DataManagerTest, ResetStartsAFreshRunOnlyRecord) {
    DataManager::_dontSaveData.rvChoice = false;
    DataManager::_dontSaveData.isTutorialStop = false;
    DataManager::_dontSaveData.isGameRestart = false;
    DataManager::_dontSaveData.crossPromoteLevel = 3;
    DataManager::SaveData();
    Restart();
    EXPECT_TRUE(DataManager::_dontSaveData.rvChoice);
    EXPECT_TRUE(DataManager::_dontSaveData.isTutorialStop);
    EXPECT_TRUE(DataManager::_dontSaveData.isGameRestart);
    EXPECT_EQ(DataManager::_dontSaveData.crossPromoteLevel, 15);
}

}  // namespace
}  // namespace orvo
