/*
 * Checks the exact event ids that two GameAnalyticsTool calls hand to the ProductAnalytics
 * singleton. A case clears the records, makes one call and compares the whole list of design event
 * ids, so an extra or missing event fails just as a wrong text does. The singleton outlives a
 * test, so the fixture resets it before and after.
 */
#include "game/core/GameAnalyticsTool.h"

#include "engine/sdk/ProductAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ProgressionStatus;
using orvo::GA_TutorialType;
using orvo::GameAnalyticsTool;

class AnalyticsTexts : public ::testing::Test {
protected:
    void SetUp() override { engine::ProductAnalytics::Instance().Reset(); }
    void TearDown() override { engine::ProductAnalytics::Instance().Reset(); }
    static std::vector<std::string> Sent() { return engine::ProductAnalytics::Instance().DesignEventIds(); }
};

// The minus sign does not count towards the two digits: 2 gives 02, 123 stays whole and -3 gives
// -03, where printf's %02d would give -3.
TEST_F(AnalyticsTexts, TutorialEventsWriteTheTypeNameATwoDigitIdAndTheStatusName) {
    struct Case {
        GA_TutorialType type;
        int id;
        ProgressionStatus status;
        const char* expected;
    };
    const Case cases[] = {
        {GA_TutorialType::Deco, 2, ProgressionStatus::Start, "Tutorial:Deco:02:Start"},
        {GA_TutorialType::GameCompleted, 0, ProgressionStatus::Complete, "Tutorial:GameCompleted:00:Complete"},
        {GA_TutorialType::ClothChange, 7, ProgressionStatus::Start, "Tutorial:ClothChange:07:Start"},
        {GA_TutorialType::KeepCat, 12, ProgressionStatus::Complete, "Tutorial:KeepCat:12:Complete"},
        {GA_TutorialType::Pretty, 123, ProgressionStatus::Start, "Tutorial:Pretty:123:Start"},
        {GA_TutorialType::Deco, -3, ProgressionStatus::Start, "Tutorial:Deco:-03:Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The fixture resets only between tests; without this the ids of earlier cases would still
        // be in the list.
        engine::ProductAnalytics::Instance().ClearRecords();
        GameAnalyticsTool::TutorialEvents(c.type, c.id, c.status);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.expected});
    }
}

// The value is text and gets no padding or check; an empty one still leaves the colon after the
// key.
TEST_F(AnalyticsTexts, AchievementEventsJoinKeyAndValueAsGiven) {
    struct Case {
        const char* key;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"BuyMoney", "03", "Achievement:BuyMoney:03"},
        {"Tessaron", "02Episode", "Achievement:Tessaron:02Episode"},
        {"SpinToday", "", "Achievement:SpinToday:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        engine::ProductAnalytics::Instance().ClearRecords();
        GameAnalyticsTool::AchievementEvents(c.key, c.value);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.expected});
    }
}

}  // namespace
