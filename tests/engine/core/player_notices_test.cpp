/*
 * Checks a list of keyed notices shared by the whole program, and the version number that tells a
 * reader when the list has changed. Because that state outlives a test, it is reset before and
 * after use.
 */
#include "engine/core/PlayerNotices.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerNotices, KeyedNoticesReplaceClearAndBumpTheVersionOnlyOnChange) {
    namespace N = engine::PlayerNotices;
    N::Reset();
    const auto v0 = N::Version();
    N::Post("save", "The game could not be saved: the disk is full.", engine::NoticeLevel::Error);
    N::Post("record", "The saved record was damaged.");
    ASSERT_EQ(N::Current().size(), 2u);
    EXPECT_EQ(N::Current()[0].key, "save");
    const auto v1 = N::Version();
    EXPECT_GT(v1, v0);

    N::Post("save", "The game could not be saved: the disk is full.", engine::NoticeLevel::Error);
    EXPECT_EQ(N::Version(), v1);  // the same text again: nothing to redraw

    // New text under a known key replaces the entry in place: still two notices, with this one
    // first.
    N::Post("save", "The game could not be saved: the folder is read-only.", engine::NoticeLevel::Error);
    ASSERT_EQ(N::Current().size(), 2u);
    EXPECT_EQ(N::Current()[0].text, "The game could not be saved: the folder is read-only.");
    EXPECT_GT(N::Version(), v1);

    N::Clear("save");
    // Clearing a key that was never posted does nothing.
    N::Clear("nothing");
    ASSERT_EQ(N::Current().size(), 1u);
    EXPECT_EQ(N::Current()[0].key, "record");
    N::Reset();
    EXPECT_TRUE(N::Current().empty());
}

}  // namespace
