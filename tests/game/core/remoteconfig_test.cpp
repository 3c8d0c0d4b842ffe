/*
 * Drives the remote config reader through a process-wide analytics SDK and checks what lands in
 * DataManager::_dontSaveData and in two custom dimensions. Init has to come first, because it
 * registers the handler that a delivery runs. After that, a delivery turns string values into four
 * switches, the rvChoice flag and a level, with a default for each missing key. The SDK and the
 * record are shared static state, so the fixture clears both around each test.
 */
#include "game/core/GA_RemoteConfigs.h"

#include "engine/sdk/ProductAnalytics.h"
#include "game/core/data/DataManager.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

using orvo::DataManager;
using orvo::GA_RemoteConfigs;
using orvo::NotSaveData;
using Values = std::map<std::string, std::string>;

// The six values the reader sets, compared as a whole so a case names every one it expects.
struct Flags {
    // These defaults match what the reader sets for missing keys, so Flags{} serves as the
    // expected result of an update that names none of them. rvChoice and the level are the two
    // that do not default to false or zero.
    bool interValue = false;
    bool payChoiceValue = false;
    bool epUnlock = false;
    bool interAfterRV = false;
    bool rvChoice = true;
    int crossPromoteLevel = 15;
    bool operator==(const Flags&) const = default;
};

// The order must follow the declaration order in Flags: two swapped bools would still compile and
// compare the wrong values.
Flags Read(const NotSaveData& data) {
    return {data.interValue, data.payChoiceValue, data.epUnlock, data.interAfterRV, data.rvChoice,
            data.crossPromoteLevel};
}

// GoogleTest finds this overload through the namespace of Flags and uses it in failure messages;
// without it a mismatch would print as raw bytes.
void PrintTo(const Flags& f, std::ostream* os) {
    *os << "{inter " << f.interValue << ", payChoice " << f.payChoiceValue << ", epUnlock " << f.epUnlock
        << ", interAfterRV " << f.interAfterRV << ", rvChoice " << f.rvChoice << ", level " << f.crossPromoteLevel
        << "}";
}

class RemoteConfigs : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    // Runs before the fixture's members are destroyed, so the SDK is reset while reader still
    // exists.
    void TearDown() override { Fresh(); }
    static void Fresh() {
        engine::ProductAnalytics::Instance().Reset();
        DataManager::Reset();
    }
    // Init, then one delivery of `values`.
    void Deliver(const Values& values) {
        auto& sdk = engine::ProductAnalytics::Instance();
        // The values must be in place before the delivery, which is what makes the handler read
        // them.
        sdk.SetRemoteValues(values);
        sdk.DeliverRemoteConfig();
    }
    engine::ProductAnalytics& sdk() { return engine::ProductAnalytics::Instance(); }
    GA_RemoteConfigs reader;
};

// Init alone writes RvChoiceOFF to dimension 03; an inter value such as interON appears there only
// with the first delivery. The record is not touched by Init.
TEST_F(RemoteConfigs, InitTagsThePlayerAndLeavesTheRecordDefaultsUntilTheFirstUpdate) {
    reader.Init();
    EXPECT_EQ(sdk().CustomDimension02(), "RvChoiceON");
    EXPECT_EQ(sdk().CustomDimension03(), "RvChoiceOFF");
    EXPECT_EQ(Read(DataManager::_dontSaveData), Flags{});
}

struct UpdateCase {
    const char* name;
    Values values;
    Flags expected;
    const char* dimension02;
    const char* dimension03;
};

TEST_F(RemoteConfigs, EachUpdateSetsTheSixValuesAndBothDimensionsFromTheTable) {
    // Matching is exact and case-sensitive, while the dimensions receive the delivered text
    // unchanged: InterOFF leaves interValue false yet shows up in dimension 03. rvChoice works the
    // other way round from the switches, since a delivered text other than RvChoiceON turns it
    // off. A level must be a whole int from first to last character; 12x or 99999999999 gives 15,
    // not 12 or a clamped maximum.
    const UpdateCase cases[] = {
        {"no keys gives the defaults", {}, Flags{}, "RvChoiceON", "interON"},
        {"interOFF", {{"inter", "interOFF"}}, {.interValue = true}, "RvChoiceON", "interOFF"},
        {"inter in other letter case", {{"inter", "InterOFF"}}, Flags{}, "RvChoiceON", "InterOFF"},
        {"PayChoiceOFF", {{"PayChoice", "PayChoiceOFF"}}, {.payChoiceValue = true}, "RvChoiceON", "interON"},
        {"EpUnlockOn", {{"EpUnlock", "EpUnlockOn"}}, {.epUnlock = true}, "RvChoiceON", "interON"},
        {"EpUnlockON differs in case only", {{"EpUnlock", "EpUnlockON"}}, Flags{}, "RvChoiceON", "interON"},
        {"NoInterAfterRV", {{"InterAfterRV", "NoInterAfterRV"}}, {.interAfterRV = true}, "RvChoiceON", "interON"},
        {"RvChoiceOFF", {{"RvChoice", "RvChoiceOFF"}}, {.rvChoice = false}, "RvChoiceOFF", "interON"},
        {"an unknown RvChoice value also turns it off", {{"RvChoice", "yes"}}, {.rvChoice = false}, "yes", "interON"},
        {"level 30", {{"CrossPromoteLevel", "30"}}, {.crossPromoteLevel = 30}, "RvChoiceON", "interON"},
        {"level -3", {{"CrossPromoteLevel", "-3"}}, {.crossPromoteLevel = -3}, "RvChoiceON", "interON"},
        {"level +7", {{"CrossPromoteLevel", "+7"}}, {.crossPromoteLevel = 7}, "RvChoiceON", "interON"},
        {"level of letters", {{"CrossPromoteLevel", "abc"}}, Flags{}, "RvChoiceON", "interON"},
        {"level with a tail", {{"CrossPromoteLevel", "12x"}}, Flags{}, "RvChoiceON", "interON"},
        {"level with a fraction", {{"CrossPromoteLevel", "1.5"}}, Flags{}, "RvChoiceON", "interON"},
        {"empty level", {{"CrossPromoteLevel", ""}}, Flags{}, "RvChoiceON", "interON"},
        {"level beyond int", {{"CrossPromoteLevel", "99999999999"}}, Flags{}, "RvChoiceON", "interON"},
        {"everything switched",
         {{"inter", "interOFF"},
          {"PayChoice", "PayChoiceOFF"},
          {"EpUnlock", "EpUnlockOn"},
          {"InterAfterRV", "NoInterAfterRV"},
          {"RvChoice", "RvChoiceOFF"},
          {"CrossPromoteLevel", "4"}},
         {true, true, true, true, false, 4},
         "RvChoiceOFF",
         "interOFF"},
    };
    // One registration serves the whole table, so the loop also shows that the handler stays
    // active from one delivery to the next.
    reader.Init();
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row left, so a value the reader failed to set cannot pass by
        // carrying over.
        DataManager::_dontSaveData = NotSaveData{};
        Deliver(c.values);
        EXPECT_EQ(Read(DataManager::_dontSaveData), c.expected);
        EXPECT_EQ(sdk().CustomDimension02(), c.dimension02);
        EXPECT_EQ(sdk().CustomDimension03(), c.dimension03);
    }
}

TEST_F(RemoteConfigs, AnUpdateWithoutTheKeysResetsEveryValueAnEarlierUpdateChanged) {
    reader.Init();
    Deliver({{"inter", "interOFF"},
             {"PayChoice", "PayChoiceOFF"},
             {"EpUnlock", "EpUnlockOn"},
             {"InterAfterRV", "NoInterAfterRV"},
             {"RvChoice", "RvChoiceOFF"},
             {"CrossPromoteLevel", "3"}});
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into more macro arguments.
    ASSERT_EQ(Read(DataManager::_dontSaveData), (Flags{true, true, true, true, false, 3}));

    // The delivery is not empty but holds none of the known keys, so each value has to return to
    // its default, the level from 3 to 15.
    Deliver({{"SomethingElse", "1"}});
    EXPECT_EQ(Read(DataManager::_dontSaveData), Flags{});
    EXPECT_EQ(sdk().CustomDimension02(), "RvChoiceON");
    EXPECT_EQ(sdk().CustomDimension03(), "interON");
}

TEST_F(RemoteConfigs, NothingChangesBeforeInitRegistersTheHandler) {
    // The same delivery sets interValue to true once Init has run, so false here means that no
    // handler was listening.
    Deliver({{"inter", "interOFF"}});
    EXPECT_FALSE(DataManager::_dontSaveData.interValue);
}

TEST_F(RemoteConfigs, ThePayChoiceAnswerFollowsTheCurrentValue) {
    reader.Init();
    // The getter can be asked before the first delivery and then answers with the record's
    // default.
    EXPECT_FALSE(GA_RemoteConfigs::GetPayChoiceValue());

    Deliver({{"PayChoice", "PayChoiceOFF"}});
    EXPECT_TRUE(GA_RemoteConfigs::GetPayChoiceValue());

    // The developer panel flips the same value; the answer follows it.
    DataManager::_dontSaveData.payChoiceValue = false;
    EXPECT_FALSE(GA_RemoteConfigs::GetPayChoiceValue());
}

}  // namespace
