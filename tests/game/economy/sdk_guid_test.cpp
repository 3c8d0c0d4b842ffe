/*
 * Checks the id that GuidTool keeps for this player: its form, that new ids differ, and that
 * GetGuid makes one only when the store has none or an empty one. The tests run on an in-memory
 * preference store, apart from the restart test, which opens a real file twice.
 */
#include "engine/storage/PrefStore.h"
#include "game/economy/sdk/GuidTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>

namespace orvo {
namespace {

class GuidToolTest : public ::testing::Test {
protected:
    // A new store for each test, so no id is left over from the one before.
    void SetUp() override { engine::Prefs::Install(engine::PrefStore::OpenInMemory()); }
    void TearDown() override { engine::Prefs::Reset(); }
};

TEST_F(GuidToolTest, NewIdsHaveTheStoredFormAndDiffer) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const std::string id = GuidTool::NewGuid();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    // A set drops duplicates, so 50 members mean that no two ids were equal.
    EXPECT_EQ(seen.size(), 50u);
}

// Made once on first use, then read back, also from the file after a restart.
TEST_F(GuidToolTest, FirstUseStoresAnIdThatLaterRunsReuse) {
    const auto file = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "sdk_guid_test" / "prefs.db";
    // Clears what a broken earlier run may have left, so the first call really finds no id.
    std::filesystem::remove_all(file.parent_path());
    engine::Prefs::Install(engine::PrefStore::Open(file));

    const std::string first = GuidTool::GetGuid();
    EXPECT_EQ(engine::Prefs::Store().GetString("User ID"), first);
    EXPECT_EQ(GuidTool::GetGuid(), first);

    engine::Prefs::Install(engine::PrefStore::Open(file));  // a restart
    EXPECT_EQ(GuidTool::GetGuid(), first);
    // The store is let go before its folder is deleted, as some platforms refuse to remove an open
    // file.
    engine::Prefs::Reset();
    std::filesystem::remove_all(file.parent_path());
}

TEST_F(GuidToolTest, AStoredEmptyIdIsReplaced) {
    engine::Prefs::Store().SetString("User ID", "");
    const std::string id = GuidTool::GetGuid();
    // 32 hex digits and four hyphens make 36 characters.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(engine::Prefs::Store().GetString("User ID"), id);
}

}  // namespace
}  // namespace orvo
