// The look, house, cat and progress records: defaults of a new player and their small operations.
#include "engine/storage/Json.h"
#include "game/core/data/PlayerData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace orvo {
namespace {

// Works on a copy. Blue must be below 1, as nextafter would otherwise return it unchanged; the
// colours used here reach at most 0.6.
Color Nudged(Color c) {
    c.b = std::nextafter(c.b, 1.0f);  // the last float digit only
    return c;
}

// A record as a fresh process reads it back from its stored text.
template <class T>
T Reloaded(const T& record) {
    T copy;
    // Goes through the same text form in both directions, so a field lost or rounded on the way
    // shows up in the tests that use this.
    engine::json::FromText(engine::json::ToText(record), copy);
    return copy;
}

TEST(MakeupSculptData, NewPlayerOwnsOnlyTheStarterLook) {
    MakeupSculptData m;
    // Stops the test if the list is empty, since the next lines read its first entry.
    ASSERT_EQ(m.unlockSuit.size(), 1u);
    EXPECT_EQ(m.unlockSuit[0].suitName, "suit1");
    EXPECT_EQ(m.unlockSuit[0].modifyName, "");
    EXPECT_EQ(m.suit.suitName, "suit1");
    EXPECT_EQ(m.haircutNames, std::vector<std::string>{"hair_005"});
    EXPECT_EQ(m.haircutName, "hair_005");
    EXPECT_EQ(m.haircutColor.highlightColor, m.haircutColor.defaultColor);
    // Exact equality works because both sides come from the same divisions; the three checks below
    // pin the results as plain numbers, such as 99 / 255 = 0.388235.
    EXPECT_EQ(m.haircutColor.highlightColor, (Color{99.0f / 255.0f, 69.0f / 255.0f, 11.0f / 255.0f, 1.0f}));
    EXPECT_NEAR(m.haircutColor.highlightColor.r, 0.388235f, 1e-6f);
    EXPECT_NEAR(m.haircutColor.highlightColor.g, 0.270588f, 1e-6f);
    EXPECT_NEAR(m.haircutColor.highlightColor.b, 0.043137f, 1e-6f);
    EXPECT_TRUE(m.unlockHaircutColors.empty());
    EXPECT_TRUE(m.unlockMakeupColors.empty());
    EXPECT_TRUE(m.unlockEyeNames.empty());
    EXPECT_TRUE(m.unlockLipstickColors.empty());
    EXPECT_EQ(m.eyeName, "Eye_Brown");
    EXPECT_EQ(m.lipstickColor, (Color{0.6f, 0.6f, 0.6f, 1.0f}));
    EXPECT_EQ(m.makeupColor.eyebrowColor, (Color{0.2f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(m.makeupColor.eyeShadowColor, (Color{0.9f, 0.9f, 0.9f, 1.0f}));
    EXPECT_EQ(m.makeupColor.blushColor, (Color{0.6f, 0.6f, 0.6f, 1.0f}));
    // The free first purchases are on for outfit, haircut and haircut colour, and off for make-up,
    // lipstick and contact lenses.
    EXPECT_TRUE(m.isBuyOutfitFree && m.isBuyHaircutFree && m.isBuyHaircutColorFree);
    EXPECT_FALSE(m.isBuyMakeupFree || m.isBuyLipstickFree || m.isBuyContactLenseFree);
    EXPECT_TRUE(m.isAcne && m.isTeeth && m.isGlasses);
}

TEST(MakeupSculptData, AddUnlockSuitKeysOnNameAndMaterial) {
    struct Case {
        const char* suit;
        const char* modify;
        // The size of the list after this row. The rows share one record, so the counts build up:
        // 1, 2, 2, 3.
        std::size_t owned;
    };
    const Case cases[] = {
        {"suit1", "", 1},         // the starter outfit is already owned
        {"suit1", "mat_red", 2},  // the same mesh with a material is another outfit
        {"suit1", "mat_red", 2},
        {"suit2", "", 3},
    };
    MakeupSculptData m;
    for (const Case& c : cases) {
        m.AddUnlockSuit(c.suit, c.modify);
        EXPECT_EQ(m.unlockSuit.size(), c.owned) << c.suit << "/" << c.modify;
        EXPECT_TRUE(m.IsUnlockSuitContain(c.suit, c.modify));
    }
    // Both parts must match within one entry: "suit2" and "mat_red" are each present in the list,
    // but not together.
    EXPECT_FALSE(m.IsUnlockSuitContain("suit2", "mat_red"));
}

// The starter outfit has no material. Its stored text reads back as the empty string, which is also
// what "no material" is in memory, so reloading never makes the starter outfit look unowned and a
// later AddUnlockSuit cannot append a second copy each session.
TEST(MakeupSculptData, StarterOutfitStaysOwnedOnceAcrossSessions) {
    MakeupSculptData m;
    // The reload comes before the add in each round, so from the second round on the add meets a
    // list that has been through storage twice or more.
    for (int session = 0; session < 3; ++session) {
        m = Reloaded(m);
        EXPECT_TRUE(m.IsUnlockSuitContain("suit1", ""));
        m.AddUnlockSuit("suit1", "");
    }
    EXPECT_EQ(m.unlockSuit.size(), 1u);
    EXPECT_EQ(m.unlockSuit[0].modifyName, "");
}

// Every owned list holds each entry once, and ownership of a colour is exact to the last bit.
TEST(MakeupSculptData, OwnedListsHoldEachEntryOnceAndCompareColoursExactly) {
    // Channels such as 200 / 255 have no exact binary form, so an entry would be missed if a query
    // computed them differently.
    const Color red{200.0f / 255.0f, 30.0f / 255.0f, 60.0f / 255.0f, 1.0f};
    const Color grey{0.6f, 0.6f, 0.6f, 1.0f};
    struct Case {
        const char* name;
        // Called twice for each case; the second call must leave the list as it was.
        std::function<void(MakeupSculptData&)> add;        // adds the entry
        std::function<void(MakeupSculptData&)> addNudged;  // adds an entry one float digit away
        // The number of entries the case itself added. The haircut list starts with the starter
        // haircut, so its case subtracts one.
        std::function<std::size_t(const MakeupSculptData&)> size;
    };
    const Case cases[] = {
        {"haircut name", [](auto& m) { m.AddUnlocHaircutName("hair_010"); },
         [](auto& m) { m.AddUnlocHaircutName("hair_010 "); }, [](const auto& m) { return m.haircutNames.size() - 1; }},
        {"eye name", [](auto& m) { m.AddUnlockEyeName("Eye_Blue"); }, [](auto& m) { m.AddUnlockEyeName("eye_blue"); },
         [](const auto& m) { return m.unlockEyeNames.size(); }},
        {"haircut colour", [&](auto& m) { m.AddUnlocHaircutColor(red, kDefaultHairColor); },
         [&](auto& m) { m.AddUnlocHaircutColor(red, Nudged(kDefaultHairColor)); },
         [](const auto& m) { return m.unlockHaircutColors.size(); }},
        {"makeup colour", [&](auto& m) { m.AddUnlockMakeupColor(grey, red, grey); },
         [&](auto& m) { m.AddUnlockMakeupColor(grey, red, Nudged(grey)); },
         [](const auto& m) { return m.unlockMakeupColors.size(); }},
        {"lipstick colour", [&](auto& m) { m.AddUnlockLipstickColor(red); },
         [&](auto& m) { m.AddUnlockLipstickColor(Nudged(red)); },
         [](const auto& m) { return m.unlockLipstickColors.size(); }},
    };
    for (const Case& c : cases) {
        // A new record for each case, so one list cannot influence another.
        MakeupSculptData m;
        c.add(m);
        c.add(m);
        EXPECT_EQ(c.size(m), 1u) << c.name;
        // One float step, a trailing space or a different case is enough to make a new entry.
        c.addNudged(m);
        EXPECT_EQ(c.size(m), 2u) << c.name << ": a near-equal entry is another entry";
    }
}

TEST(MakeupSculptData, OwnershipQueriesSurviveStorageBitForBit) {
    const Color brown{99.0f / 255.0f, 69.0f / 255.0f, 11.0f / 255.0f, 1.0f};
    // Values that are hard to write as short decimals: a third, a tenth, the float just above 0.5
    // and one just below 1. A text form with too few digits would round them to a neighbour, and
    // the queries would then fail.
    const Color odd{1.0f / 3.0f, 0.1f, std::nextafter(0.5f, 1.0f), 0.999999f};
    MakeupSculptData m;
    m.AddUnlocHaircutColor(odd, brown);
    m.AddUnlockMakeupColor(odd, brown, odd);
    m.AddUnlockLipstickColor(odd);
    m.SelectLipstickColor(odd);
    MakeupSculptData back = Reloaded(m);
    EXPECT_TRUE(back.IsUnlockMakeupColor(odd, brown, odd));
    EXPECT_TRUE(back.IsUnlockLipstickColor(odd));
    // The float right next to a stored one must still be refused after loading, so the comparison
    // has no tolerance.
    EXPECT_FALSE(back.IsUnlockLipstickColor(Nudged(odd)));
    EXPECT_EQ(back.lipstickColor, odd);
    // The haircut colour is checked by adding it again: a list that stays at one entry shows that
    // the loaded pair was recognised.
    back.AddUnlocHaircutColor(odd, brown);
    EXPECT_EQ(back.unlockHaircutColors.size(), 1u);
    // The worn haircut colour was not selected here; it is the starter one, which has these same
    // numbers.
    EXPECT_EQ(back.haircutColor.defaultColor, brown);
}

// Selecting does not check ownership and does not grant it: none of these items is owned, yet each
// becomes the worn one.
TEST(MakeupSculptData, SelectChangesWhatIsWornOnly) {
    MakeupSculptData m;
    m.SelectSuit("suit4", "mat_blue");
    m.SelectHaircutName("hair_009");
    m.SelectEyeName("Eye_Green");
    EXPECT_EQ(m.suit.suitName, "suit4");
    EXPECT_EQ(m.suit.modifyName, "mat_blue");
    EXPECT_EQ(m.haircutName, "hair_009");
    EXPECT_EQ(m.eyeName, "Eye_Green");
    // The owned lists still hold just their starter entries, or nothing.
    EXPECT_EQ(m.unlockSuit.size(), 1u);
    EXPECT_EQ(m.haircutNames.size(), 1u);
    EXPECT_TRUE(m.unlockEyeNames.empty());
}

TEST(DecoratHouse, GetDecoratHouseAppendsAnUntouchedRoomOnce) {
    PlayerData p;
    // The result is a reference into the player's own list, so changes made through it are kept.
    DecoratHouseData& first = p.GetDecoratHouse(RoomType::bedroom);
    EXPECT_EQ(first.roomType, RoomType::bedroom);
    EXPECT_FALSE(first.isUnlock || first.isGainRewards || first.isExternal || first.isInternal);
    EXPECT_TRUE(first.houseItems.empty());
    first.isUnlock = true;
    DecoratHouseData& second = p.GetDecoratHouse(RoomType::bedroom);
    // Equal addresses show that the second call found the existing record and did not return a
    // copy or a new one.
    EXPECT_EQ(&first, &second);
    EXPECT_TRUE(second.isUnlock);
    EXPECT_EQ(p.decoratHouseDatas.size(), 1u);
    // Appending may move the stored records, so the two references above are not used from here
    // on.
    p.GetDecoratHouse(RoomType::Pets);
    EXPECT_EQ(p.decoratHouseDatas.size(), 2u);
}

TEST(DecoratHouse, SetDecoValueReplacesInPlaceAndKeepsOrder) {
    DecoratHouseData room(RoomType::kitchen);
    // A part that was not set gives no value, which differs from a part set to an empty string.
    EXPECT_EQ(room.GetDecoValue("sink"), std::nullopt);
    room.SetDecoValue("sink", "sink_01");
    room.SetDecoValue("oven", "oven_01");
    // The key exists, so the value changes where it stands: sink stays ahead of oven and the list
    // keeps two entries.
    room.SetDecoValue("sink", "sink_03");
    ASSERT_EQ(room.houseItems.size(), 2u);
    EXPECT_EQ(room.houseItems[0].key, "sink");
    EXPECT_EQ(room.houseItems[0].value, "sink_03");
    EXPECT_EQ(room.houseItems[1].key, "oven");
    EXPECT_EQ(room.GetDecoValue("sink"), "sink_03");
    EXPECT_EQ(room.GetDecoValue("oven"), "oven_01");
}

TEST(DecoratHouse, SetDecoratHouseCreatesTheRoomOrChangesTheFirstRecord) {
    PlayerData p;
    // Works without an earlier GetDecoratHouse: the room's record is created when it is missing.
    p.SetDecoratHouse(RoomType::foyer, "door", "door_02");
    ASSERT_EQ(p.decoratHouseDatas.size(), 1u);
    EXPECT_EQ(p.decoratHouseDatas[0].roomType, RoomType::foyer);
    EXPECT_EQ(p.decoratHouseDatas[0].GetDecoValue("door"), "door_02");

    p.decoratHouseDatas.emplace_back(RoomType::foyer);  // a duplicate record stays untouched
    // The search stops at the first record of the room, so with two foyers the value changes in
    // entry 0 and entry 1 stays empty.
    p.SetDecoratHouse(RoomType::foyer, "door", "door_05");
    EXPECT_EQ(p.decoratHouseDatas[0].GetDecoValue("door"), "door_05");
    EXPECT_TRUE(p.decoratHouseDatas[1].houseItems.empty());
}

// Feeding and mood both start at 50, and the reward track at level 1 with no experience.
TEST(KeepCatData, NewCatHasFullMetersLevelOneAndNoItems) {
    KeepCatData cat;
    EXPECT_EQ(cat.feedEXP, 50.0f);
    EXPECT_EQ(cat.moodEXP, 50.0f);
    EXPECT_EQ(cat.rewardLevel1, 1);
    EXPECT_EQ(cat.rewardEXP1, 0.0f);
    EXPECT_FALSE(cat.isAdoptCat || cat.isOnceMore);
    // Walks over pointers to the fields, so one check covers the six item slots without copying
    // them.
    for (const std::string* item : {&cat.chocker, &cat.glasses, &cat.hat, &cat.bowl, &cat.catNest, &cat.shelf})
        EXPECT_EQ(*item, "");
    EXPECT_TRUE(cat.interactArray.empty());
}

TEST(PlayerData, CreateSceneDataAppendsOnceThenModifies) {
    PlayerData p;
    // An unknown drama gives null and does not create a record, unlike the lookup of a room.
    EXPECT_EQ(p.GetDramaSchedul("Velkane"), nullptr);
    SceneData ep1;
    ep1.episode = "Ep01";
    SceneData ep2;
    ep2.episode = "Ep02";

    // The first call for a name appends; the result refers to the record in the list.
    DramaSchedule& created = p.CreateSceneData(ep1, "Velkane", "");
    ASSERT_EQ(p.dramaSchedule.size(), 1u);
    EXPECT_EQ(created.dramaName, "Velkane");
    EXPECT_EQ(created.sceneData->episode, "Ep01");

    // The name is known, so the record is updated in place: its scene moves from Ep01 to Ep02, the
    // timeline becomes "Ep02_B", and the replaced episode, Ep01, is added to playDramas.
    DramaSchedule& modified = p.CreateSceneData(ep2, "Velkane", "Ep02_B");
    ASSERT_EQ(p.dramaSchedule.size(), 1u);
    // The same address shows an update of the stored record, not a second one.
    EXPECT_EQ(&modified, &p.dramaSchedule[0]);
    EXPECT_EQ(modified.sceneData->episode, "Ep02");
    EXPECT_EQ(modified.timelineName, "Ep02_B");
    EXPECT_EQ(modified.playDramas, std::vector<std::string>{"Ep01"});
    EXPECT_EQ(p.GetDramaSchedul("Velkane"), &p.dramaSchedule[0]);
}

TEST(PlayerData, CurrentDramaRecordMatchesTheNameExactly) {
    PlayerData p;
    // Passing no scene is allowed, so a record can exist with a name alone.
    p.CreateSceneData(std::nullopt, "tessaron", "");
    // The current drama of a new player is "Tessaron", and a first letter in lower case is enough
    // to miss it.
    EXPECT_EQ(p.GetDramaSchedul(), nullptr) << "names compare ordinally";
    p.CreateSceneData(std::nullopt, "Tessaron", "");
    ASSERT_NE(p.GetDramaSchedul(), nullptr);
    // The second entry: "Tessaron" did not match "tessaron" when it was added either, so it got a
    // record of its own.
    EXPECT_EQ(p.GetDramaSchedul(), &p.dramaSchedule[1]);
}

// The repeat flag belongs to the current drama's record; before the drama has one it reads false and
// a write has nowhere to go, instead of touching a missing record.
TEST(PlayerData, IsRepeatWithoutARecordReadsFalseAndIgnoresWrites) {
    PlayerData p;
    EXPECT_FALSE(p.IsRepeat());
    p.SetIsRepeat(true);
    EXPECT_FALSE(p.IsRepeat());
    // The ignored write did not create a record as a side effect.
    EXPECT_TRUE(p.dramaSchedule.empty());

    p.CreateSceneData(std::nullopt, "Tessaron", "");
    // Now there is a record to write to, and the flag is read back both through the player and
    // directly from the list.
    p.SetIsRepeat(true);
    EXPECT_TRUE(p.IsRepeat());
    EXPECT_TRUE(p.dramaSchedule[0].isRepeat);
}

}  // namespace
}  // namespace orvo
