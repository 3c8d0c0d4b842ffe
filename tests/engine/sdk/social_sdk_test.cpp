/*
 * Tests a start that finishes in the next Runtime tick or, when held, at CompleteInit, and
 * game-shown notices that reach their handler within the call. Start registers both callbacks,
 * which write into the fixture, and the shared instance is reset before and after each test.
 */
#include "engine/sdk/SocialSdk.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::SocialSdk;

class SocialSdkTest : public ::testing::Test {
protected:
    void SetUp() override { sdk.Reset(); }
    void TearDown() override { sdk.Reset(); }

    engine::Runtime runtime;
    SocialSdk& sdk = SocialSdk::Instance();
    int completions = 0;
    std::vector<bool> shown;

    void Start() {
        sdk.Init({"app", "token"}, [this] { ++completions; }, [this](bool s) { shown.push_back(s); });
    }
};

TEST_F(SocialSdkTest, StartCompletesInTheNextFrame) {
    Start();
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(sdk.IsInitialized());
    runtime.Tick(0.02f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sdk.IsInitialized());
    runtime.Tick(0.02f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SocialSdkTest, HeldAndFailedStartsCompleteOnlyWhenTold) {
    sdk.HoldInit(true);
    sdk.SetInitSucceeds(false);
    Start();
    runtime.Tick(0.02f);
    EXPECT_EQ(completions, 0);
    // A held start finishes inside this call, with no tick. The completion fires for a failed
    // start too, so the callback alone does not mean success; IsInitialized tells that. The second
    // call returns false because nothing is pending any more.
    EXPECT_TRUE(sdk.CompleteInit());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_FALSE(sdk.CompleteInit());
}

TEST_F(SocialSdkTest, HideNoticesReachTheHandlerAndAreRecorded) {
    Start();
    sdk.SetGameShown(false);
    sdk.SetGameShown(true);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(sdk.Calls().Count("gameShown"), 2u);
}

}  // namespace
