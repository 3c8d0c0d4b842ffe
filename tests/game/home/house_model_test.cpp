// The house model and its cut-scenes on a ticked clock: the saved variants shown when the house is
// built (objects and materials), the look cameras, the next room, and the cut-scene rule as a table.
#include "HouseFixture.h"

#include "engine/assets/ContentError.h"
#include "game/home/OpenHouseDoor.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace orvo::testing {
namespace {

// One row of the table: saved is written before the house is built, or left out when it is
// nullopt. Only one of the two expectations counts in a row, objectsShown for an objects slot and
// material for a material slot; the test picks it by the slot's real type.
struct ShownCase {
    const char* name;
    RoomType room;
    const char* slot;
    std::optional<std::string> saved;
    std::vector<std::string> objectsShown;  // objects slots: the variants switched on
    std::string material;                   // material slots: the material on every mesh ("" none)
    bool isShowObject;
};

class SavedVariants : public HouseTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(SavedVariants, AreShownWhenTheHouseIsBuilt) {
    const ShownCase& c = GetParam();
    // The value has to be in the player data before BuildHouse, because the variants are shown
    // while the house is built. A nullopt row leaves the slot without a value and expects the
    // basic variant with isShowObject false.
    if (c.saved) DataManager::_playerData.SetDecoratHouse(c.room, c.slot, *c.saved);
    BuildHouse();
    IDecoratHouseRoomItem* slot = Slot(c.room, c.slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->isShowObject, c.isShowObject);
    // The cast sorts the row: a slot that is not an objects slot gives null here and must then
    // pass as a material slot below.
    if (auto* active = dynamic_cast<DecoratHouseRoomItemActive*>(slot)) {
        std::vector<std::string> shown;
        for (const RoomItemDataActive& item : active->roomItems) {
            if (item.itemObject->activeSelf()) shown.push_back(item.sprite);
        }
        // Comparing the whole list also catches a second variant left switched on. For
        // "fence_broken" the list is empty although that value is saved.
        EXPECT_EQ(shown, c.objectsShown);
    } else {
        auto* material = dynamic_cast<DecoratHouseRoomItemMaterial*>(slot);
        ASSERT_NE(material, nullptr);
        // Without this check a slot with no meshes would pass, since the loop below would compare
        // nothing.
        ASSERT_FALSE(material->meshRenderers.empty());
        for (const auto& renderer : material->meshRenderers) {
            const auto& shared = renderer->sharedMaterial();
            // A mesh without a material reads as "", so the "tiles_gold" row, whose variant is
            // unknown, expects the meshes to stay without one.
            EXPECT_EQ(shared ? shared->name() : std::string(), c.material);
        }
    }
}

// The flag isShowObject follows the saved value, not the outcome: "bed_waterbed" switches on no
// object and still expects true, while "door1" with nothing saved shows "door_oak" and expects
// false. The lambda at the end turns name into the test's name, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    House, SavedVariants,
    ::testing::Values(
        ShownCase{"ObjectsBasics", RoomType::infrastructure, "door1", std::nullopt, {"door_oak"}, "", false},
        ShownCase{"ObjectsSaved", RoomType::infrastructure, "door1", "door_blue", {"door_blue"}, "", true},
        ShownCase{"ObjectsHidden", RoomType::infrastructure, "fence2", "fence_broken", {}, "", true},
        ShownCase{"ObjectsUnknown", RoomType::bedroom, "bed1", "bed_waterbed", {}, "", true},
        ShownCase{"MaterialBasics", RoomType::infrastructure, "facade", std::nullopt, {}, "facade_cream", false},
        ShownCase{"MaterialSaved", RoomType::bedroom, "wallpaper", "wallpaper_mint", {}, "wallpaper_mint", true},
        ShownCase{"MaterialUnknownKeepsWhatItHas", RoomType::kitchen, "tiles", "tiles_gold", {}, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// No record is created by hand here: building the house alone must give the player data one record
// per room, in the order the other tests index them.
TEST_F(HouseTest, BuildingGivesEveryRoomItsRecordInHouseOrderAndTheCamerasTheirIdlePriority) {
    BuildHouse();
    const auto& records = DataManager::_playerData.decoratHouseDatas;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].roomType, RoomType::infrastructure);
    EXPECT_EQ(records[1].roomType, RoomType::bedroom);
    EXPECT_EQ(records[2].roomType, RoomType::kitchen);
    ASSERT_FALSE(house->lookCameras.empty());
    for (const auto& camera : house->lookCameras) EXPECT_EQ(camera->priority(), DecoratHousePrefab::kIdlePriority);

    // LookCamera is expected to raise the camera of the named slot; lamp3 is the one raised here,
    // which gives the next call something to undo.
    house->LookCamera(RoomType::bedroom, "lamp3");
    EXPECT_EQ(Slot(RoomType::bedroom, "lamp3")->lookCamera->priority(), DecoratHousePrefab::kLookPriority);
    // An unknown slot name must not leave the old look in place: lamp3's camera, raised just
    // before, has to be back at the idle priority with the others.
    house->LookCamera(RoomType::bedroom, "no such slot");
    for (const auto& camera : house->lookCameras) EXPECT_EQ(camera->priority(), DecoratHousePrefab::kIdlePriority);
}

// GetNextHouse answers only for the last unlocked room. With nothing unlocked position 0 counts as
// that room, so infrastructure gets bedroom and bedroom gets null; with the first two unlocked the
// last is position 1, so only bedroom gets an answer, kitchen.
TEST_F(HouseTest, OnlyTheLastUnlockedRoomHasANextRoom) {
    BuildHouse();
    EXPECT_EQ(house->GetNextHouse(RoomType::infrastructure)->roomType, RoomType::bedroom) << "none unlocked: position 0";
    EXPECT_EQ(house->GetNextHouse(RoomType::bedroom), nullptr);
    Record(RoomType::infrastructure).isUnlock = true;
    Record(RoomType::bedroom).isUnlock = true;
    EXPECT_EQ(house->GetNextHouse(RoomType::infrastructure), nullptr);
    EXPECT_EQ(house->GetNextHouse(RoomType::bedroom)->roomType, RoomType::kitchen);
    Record(RoomType::kitchen).isUnlock = true;
    EXPECT_EQ(house->GetNextHouse(RoomType::kitchen), nullptr) << "the last room has none";
}

// ---- the cut-scene rule ------------------------------------------------------------------------------

struct CutSceneCase {
    const char* name;
    RoomType room;
    // These two and the flags down to isInternalRequest are the state before the request. The
    // After fields are compared right after the request returns, while a cut-scene may still be
    // running, so the marks must be set at its start and not at its end.
    bool isExternal, isInternal;
    bool externalFurnished;  // every external slot of the room has a value
    bool houseComplete;      // every slot of every room has a value
    bool decoratEnd;
    bool isInternalRequest;
    // The name of the director's object. An empty name also changes the expected order: the
    // continuation must then have run inside the request itself.
    const char* plays;       // the director that plays ("" none)
    bool externalAfter, internalAfter, decoratEndAfter;
    // True only in the two rows that play an internal cut-scene; the external one and the one for
    // the complete house start without the hide action.
    bool hideCalled;
};

class CutSceneRule : public HouseTest, public ::testing::WithParamInterface<CutSceneCase> {};

TEST_P(CutSceneRule, PlaysOnceAndRunsTheContinuationAtItsEndOrAtOnce) {
    const CutSceneCase& c = GetParam();
    BuildHouse();
    controller->Init();
    // The value "any" matches no real variant on purpose of the rule: what counts for the
    // cut-scenes is that a slot has a value, not which one.
    const auto furnish = [](RoomType room, const std::vector<std::string>& keys) {
        for (const std::string& key : keys) DataManager::_playerData.SetDecoratHouse(room, key, "any");
    };
    // A complete house includes the external slots, so this case comes first. The bedroom shows
    // the difference: bed1 and wallpaper are enough for the external set, and lamp3 is added only
    // for the complete house.
    if (c.houseComplete) {
        furnish(RoomType::infrastructure, {"door1", "fence2", "facade"});
        furnish(RoomType::bedroom, {"bed1", "wallpaper", "lamp3"});
        furnish(RoomType::kitchen, {"stove1", "tiles"});
    } else if (c.externalFurnished) {
        furnish(c.room, c.room == RoomType::bedroom ? std::vector<std::string>{"bed1", "wallpaper"}
                                                     : std::vector<std::string>{"door1", "fence2"});
    }
    DecoratHouseData& record = Record(c.room);
    record.isExternal = c.isExternal;
    record.isInternal = c.isInternal;
    DataManager::_playerData.isDecoratEnd = c.decoratEnd;

    // The callbacks write their labels here by reference, in the order they run, so the vector has
    // to live until the cut-scene has ended.
    std::vector<std::string> order;
    controller->PlayDecoRoomTimeline(
        c.room, [&order] { order.push_back("continue"); }, c.isInternalRequest, [&order] { order.push_back("hide"); },
        [&order] { order.push_back("show"); });
    // Stays empty when no director is playing. The directors of every room are searched, not just
    // those of the requested one, so a cut-scene started in the wrong room shows up as a wrong
    // name.
    std::string playing;
    for (const auto& timeline : controller->scenePrefabs) {
        for (const auto& director : timeline.playableDirectors) {
            if (director->state() == engine::PlayState::Playing) playing = director->object().name();
        }
    }
    if (controller->decoEnd->state() == engine::PlayState::Playing) playing = controller->decoEnd->object().name();
    EXPECT_EQ(playing, c.plays);
    EXPECT_EQ(record.isExternal, c.externalAfter);
    EXPECT_EQ(record.isInternal, c.internalAfter);
    EXPECT_EQ(DataManager::_playerData.isDecoratEnd, c.decoratEndAfter);
    const std::vector<std::string> hidden = c.hideCalled ? std::vector<std::string>{"hide"} : std::vector<std::string>{};
    // Nothing plays, so there is no end to wait for: the order must already hold "continue" alone,
    // and the checks for the end of a cut-scene below do not apply.
    if (playing.empty()) {
        EXPECT_EQ(order, std::vector<std::string>{"continue"}) << "at once, without the box actions";
        return;
    }
    EXPECT_EQ(order, hidden) << "the continuation waits for the end";
    // Long enough for the cut-scene to end. The show action is expected after the continuation
    // even where hide was not called: the "External" row ends with continue, show and the
    // "Internal" row with hide, continue, show.
    Settle(3.2f);
    std::vector<std::string> expected = hidden;
    expected.push_back("continue");
    expected.push_back("show");
    EXPECT_EQ(order, expected);
    // Asked again, the same cut-scene never plays twice.
    engine::PlayableDirector* played = engine::Object::Find(c.plays)->GetComponent<engine::PlayableDirector>();
    // The marks left by the first request must stop a repeat. The null callbacks also show that a
    // request may come without a continuation and without box actions.
    controller->PlayDecoRoomTimeline(c.room, nullptr, c.isInternalRequest, nullptr, nullptr);
    EXPECT_EQ(played->state(), engine::PlayState::Stopped);
}

// Rows are best read in pairs. "HouseComplete" and "HouseCompleteOnce" differ only in decoratEnd,
// which stops the final cut-scene from playing again. "Internal" and "ExternalSlotsMissing" differ
// in the furnished external slots, without which isInternal stays false.
// "OneDirectorRoomMarksInternal" sets isInternal although nothing plays, so its continuation runs
// at once.
INSTANTIATE_TEST_SUITE_P(
    House, CutSceneRule,
    ::testing::Values(
        CutSceneCase{"External", RoomType::bedroom, false, false, false, false, false, false, "bedroom external", true,
                     false, false, false},
        CutSceneCase{"InternalBeforeExternal", RoomType::bedroom, false, false, true, false, false, true, "", false,
                     false, false, false},
        CutSceneCase{"OneDirectorRoomMarksInternal", RoomType::kitchen, true, false, true, false, false, true, "", true,
                     true, false, false},
        CutSceneCase{"Internal", RoomType::bedroom, true, false, true, false, false, true, "bedroom internal", true, true,
                     false, true},
        CutSceneCase{"InternalAlsoForAnOuterRequest", RoomType::infrastructure, true, false, true, false, false, false,
                     "infrastructure internal", true, true, false, true},
        CutSceneCase{"ExternalSlotsMissing", RoomType::bedroom, true, false, false, false, false, true, "", true, false,
                     false, false},
        CutSceneCase{"BothPlayedInternalRequest", RoomType::bedroom, true, true, true, true, false, true, "", true, true,
                     false, false},
        CutSceneCase{"HouseComplete", RoomType::bedroom, true, true, true, true, false, false, "House complete", true, true,
                     true, false},
        CutSceneCase{"HouseCompleteOnce", RoomType::bedroom, true, true, true, true, true, false, "", true, true, true,
                     false},
        CutSceneCase{"NotComplete", RoomType::bedroom, true, true, true, false, false, false, "", true, true, false,
                     false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HouseTest, ARequestDuringACutSceneWaitsForItsEndAndAStrayEndSignalRunsNothing) {
    BuildHouse();
    controller->Init();
    std::vector<std::string> order;
    controller->PlayDecoRoomTimeline(RoomType::infrastructure, [&order] { order.push_back("first"); }, false, nullptr,
                                     nullptr);
    // A few frames put the second request in the middle of the first cut-scene instead of in the
    // same frame as its start.
    Frames(10);
    // A quick second request (a second back) while the first room's cut-scene runs.
    controller->PlayDecoRoomTimeline(RoomType::infrastructure, [&order] { order.push_back("second"); }, false, nullptr,
                                     nullptr);
    EXPECT_TRUE(order.empty()) << "nothing cuts the cut-scene short";
    Settle(2.2f);
    // Both continuations run, in the order of the requests: the second is kept until the end
    // signal and does not replace the first.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    controller->TimelinePlayEnd({});
    EXPECT_EQ(order.size(), 2u) << "no cut-scene playing: the stored continuation is not run again";
}

TEST_F(HouseTest, TheFirstCutSceneOpensTheFrontDoor) {
    BuildHouse();
    controller->Init();
    auto* doors = controller->object().GetComponent<OpenHouseDoor>();
    // The front door is read with front(), which is undefined on an empty list, so the test stops
    // here if there are no doors.
    ASSERT_FALSE(doors->doors.empty());
    // The door begins turned away from zero and the cut-scene brings it to zero. Without this
    // check a door that never moved could pass the last line.
    EXPECT_NE(doors->doors.front()->localEulerAngles().y, 0.0f);
    controller->PlayDecoRoomTimeline(RoomType::infrastructure, nullptr, false, nullptr, nullptr);
    Settle(1.2f);
    EXPECT_NEAR(doors->doors.front()->localEulerAngles().y, 0.0f, 1e-3f);
}

// Each text is parsed as JSON first, so all of them must be well formed; the fault has to come
// from ReadHouse. The path handed to it is only the name that the error must carry, and the
// expected fault is searched for as a part of the message.
TEST(HouseFile, FaultsAreRefusedNamingTheFileAndWhatIsWrong) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // An open fragment: the items list and the room still have to be closed with "]}" by whoever
    // appends the slots. The lambda house then adds the outer object around the finished rooms.
    const std::string room = R"({"roomType": "kitchen", "timelines": ["a.json"], "items": [)";
    const std::string slot = R"({"name": "tiles", "kind": "material", "meshes": ["F"], "variants": [{"sprite": "t", "material": "m"}]})";
    const auto house = [](const std::string& rooms) { return R"({"decoEnd": "end.json", "rooms": [)" + rooms + "]}"; };
    // The third row has two faults, no "decoEnd" and no rooms, and fixes which one is reported:
    // the missing "decoEnd".
    const std::vector<Case> cases{
        {"[]", "the house must be an object"},
        {R"({"decoEnd": "end.json", "rooms": []})", "at least one room"},
        {R"({"rooms": []})", "\"decoEnd\" is missing"},
        {R"({"decoEnd": "end.json", "rooms": [{"roomType": "attic", "timelines": ["a.json"], "items": []}]})", "\"attic\" is no room type"},
        {R"({"decoEnd": "end.json", "rooms": [{"roomType": "kitchen", "timelines": ["a.json"], "items": []}]})", "at least one slot"},
        {R"({"decoEnd": "end.json", "rooms": [{"roomType": "kitchen", "timelines": [], "items": []}]})", "one or two cut-scenes"},
    };
    std::vector<Case> all = cases;
    // These strings are named locals because Case keeps bare pointers: c_str() of a temporary
    // would dangle before the loop reads it.
    const std::string duplicateSlot = house(room + slot + "," + slot + "]}");
    const std::string duplicateRoom = house(room + slot + "]}," + room + slot + "]}");
    const std::string badPrice = house(room + R"({"name": "s", "kind": "objects", "variants": [{"sprite": "v", "price": -1}]}]})");
    const std::string noSprite = house(room + R"({"name": "s", "kind": "objects", "variants": [{"price": 1}]}]})");
    all.push_back({duplicateSlot.c_str(), "two slots are named \"tiles\""});
    all.push_back({duplicateRoom.c_str(), "two rooms of type kitchen"});
    all.push_back({badPrice.c_str(), "\"price\" must be a whole number of stars from 0"});
    all.push_back({noSprite.c_str(), "\"sprite\" is missing"});
    for (const Case& c : all) {
        try {
            ReadHouse(engine::json::Json::parse(c.json), "home/house.json");
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const engine::ContentError& error) {
            EXPECT_EQ(error.File(), "home/house.json");
            EXPECT_NE(error.Fault().find(c.fault), std::string::npos) << error.what();
        }
    }
    // The same fragments with one slot are accepted, so the refusals of the duplicates come from
    // the repetition and not from the way the text is put together.
    EXPECT_EQ(ReadHouse(engine::json::Json::parse(house(room + slot + "]}")), "home/house.json").rooms.size(), 1u);
}

TEST(HouseFile, TheStartRefusesACutSceneWithoutItsEndSignal) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(ORVO_TEST_BINARY_DIR) / "house_file_test";
    fs::create_directories(root / "home");
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk before CheckHouse reads it.
    std::ofstream(root / "resources.json") << R"({"Datas/House": "home/house.json"})";
    std::ofstream(root / "home/house.json")
        << R"({"decoEnd": "home/end.json", "rooms": [{"roomType": "kitchen", "timelines": ["home/silent.json"],
              "items": [{"name": "stove1", "kind": "objects", "variants": [{"sprite": "stove_iron"}]}]}]})";
    // The signal sits at time 1 of a cut-scene that lasts 1, at its very end. The text is written
    // to end.json now and to silent.json later.
    const std::string end = R"({"name": "e", "duration": 1, "tracks": [{"name": "S", "kind": "signal",
                                "signals": [{"time": 1, "method": "TimelinePlayEnd"}]}]})";
    std::ofstream(root / "home/end.json") << end;
    std::ofstream(root / "home/silent.json") << R"({"name": "s", "duration": 1, "tracks": []})";
    // The resource root is shared by the whole process. It is put back before the folder is
    // removed, or later tests would look for their files in a folder that is gone.
    const fs::path saved = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    try {
        CheckHouse();
        ADD_FAILURE() << "a cut-scene that never ends was accepted";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(error.Fault().find("home/silent.json has no \"TimelinePlayEnd\" signal"), std::string::npos)
            << error.what();
    }
    // The silent cut-scene now gets the text that has the signal and nothing else changes, so the
    // missing signal was the only reason for the refusal.
    std::ofstream(root / "home/silent.json") << end;
    EXPECT_NO_THROW(CheckHouse());
    engine::Resources::SetRoot(saved);
    fs::remove_all(root);
}

}  // namespace
}  // namespace orvo::testing
