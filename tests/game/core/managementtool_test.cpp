/*
 * Checks two helpers of ManagementTool: pulling the first number out of a text, and asking whether
 * a touch lies over the interface. The first reports failure by returning 0 and logging an error,
 * so the log is what tells "Ep0" from a text without digits. The second works through two static
 * hooks, which the test fills and must empty again.
 */
#include "game/core/ManagementTool.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using orvo::ManagementTool;

constexpr const char* kNoDigits = "No numbers found in the input string.";
constexpr const char* kTooLarge = "Failed to convert extracted string to int.";

TEST(ExtractNumber, TakesTheFirstRunOfDigits) {
    struct Case {
        const char* input;
        int expected;
        const char* error;  // the error logged, or null for none
    };
    const Case cases[] = {
        {"Ep12_3", 12, nullptr},
        {"Ep01", 1, nullptr},
        {"7", 7, nullptr},
        {"a-5b", 5, nullptr},  // a minus sign is not a digit
        {"Episode 2147483647", 2147483647, nullptr},
        {"000000000000042x", 42, nullptr},
        {"NoDigits", 0, kNoDigits},
        {"", 0, kNoDigits},
        {"Ep2147483648", 0, kTooLarge},
        {"Ep99999999999999999999_1", 0, kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        engine::LogCapture log;
        // Leading zeros do not count towards the size: fifteen digits ending in 42 give 42, while
        // 2147483648 is one above the largest int and gives 0.
        EXPECT_EQ(ManagementTool::ExtractNumber(c.input), c.expected);
        if (c.error) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1u);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST(PointerOverUI, FalseWithoutATouchOtherwiseTheEventSystemDecides) {
    // With both hooks empty the answer is false, not a failed call.
    ManagementTool::firstTouchFinger = nullptr;
    ManagementTool::isFingerOverUI = nullptr;
    EXPECT_FALSE(ManagementTool::IsPointerOverUI());

    std::optional<int> touch;
    // -1 is no finger used here, so it shows that the second hook was not called.
    int askedFinger = -1;
    ManagementTool::firstTouchFinger = [&touch] { return touch; };
    ManagementTool::isFingerOverUI = [&askedFinger](int finger) {
        askedFinger = finger;
        return finger == 3;
    };
    EXPECT_FALSE(ManagementTool::IsPointerOverUI());
    EXPECT_EQ(askedFinger, -1);  // no touch: the event system is not asked

    touch = 3;
    EXPECT_TRUE(ManagementTool::IsPointerOverUI());
    touch = 4;
    EXPECT_FALSE(ManagementTool::IsPointerOverUI());
    EXPECT_EQ(askedFinger, 4);

    // The hooks refer to locals of this test.
    ManagementTool::firstTouchFinger = nullptr;
    ManagementTool::isFingerOverUI = nullptr;
}

}  // namespace
