// The rating prompt on a ticked clock, driven through the event system as a finger would: which page a
// rating leads to, dragging across the stars, a release with no star, the one-time rule (also across a
// restart), the pause it holds from Show to the end of its close fade, and the store link.
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/device/Device.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/review/AppStoreReviewManager.h"
#include "game/economy/review/AppStoreReviewPages.h"
#include "game/economy/review/AppStoreReviewPanel.h"
#include "game/economy/templates/AppStoreReviewTemplate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvo {
namespace {

namespace fs = std::filesystem;
using AppStoreReview::AppStoreReviewManager;
using AppStoreReview::AppStoreReviewPanel;

// Seconds per tick. The waits below are counted in these frames: 12 are 0.6 s for the entrance,
// and 21 are 1.05 s for the change to a result page.
constexpr float kFrame = 0.05f;

// Gives each test its own preference file and a fresh set of global state, and drives the dialog
// only by ticking the runtime and sending touches or clicks.
class RatingPromptTest : public ::testing::Test {
protected:
    RatingPromptTest() {
        Fresh();
        // Named after the running test, so tests run side by side do not share a preference file.
        folder_ = fs::path(ORVO_TEST_BINARY_DIR) / "rating_prompt_test" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A run that was cut short may have left its file behind, and a saved "done" flag in it
        // would keep the prompt from opening.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        engine::Prefs::Install(engine::PrefStore::Open(folder_ / "prefs.db"));
    }
    ~RatingPromptTest() override {
        Fresh();
        // The store is dropped before its folder is deleted, so the file is no longer in use when
        // it goes.
        engine::Prefs::Reset();
        fs::remove_all(folder_);
    }
    // These are process-wide and outlive a test, so they are cleared both before and after each
    // one.
    static void Fresh() {
        GameSettingsTool::Reset();
        UIMessage::Reset();
        BuiltInTemplates::Reset();
        engine::Device::Instance().Reset();
    }

    // The kept dialog, past its first frame.
    AppStoreReviewPanel& Dialog() {
        // Returns the existing dialog if there is one, so a test that wants a new one must destroy
        // the old one first.
        AppStoreReviewPanel* dialog = CreateAppStoreReviewObject();
        // A gtest ASSERT can only be used in a function returning void, so a missing dialog is
        // reported by throwing.
        if (dialog == nullptr) throw std::runtime_error("no rating prompt");
        // The dialog can be asked for only after its first frame; a request before that is
        // ignored.
        Frames(1);
        return *dialog;
    }
    // Asks for the prompt and waits for the star page to settle.
    AppStoreReview::ScoringPanel& Open(AppStoreReviewPanel& dialog) {
        AppStoreReviewManager::PullingReview();
        // When the prompt has already been answered nothing opens, and this just waits, which the
        // tests of the one-time rule rely on.
        Frames(12);
        return *dialog.scoringPanel;
    }

    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) runtime.Tick(dt);
    }

    // The point a touch must hit to land on the object. The object needs a RectTransform, which is
    // not checked.
    static engine::Vec2 PointOf(const engine::Object& object) {
        const engine::Vec3 world = object.GetComponent<engine::RectTransform>()->position();
        return {world.x, world.y};
    }
    static engine::Vec2 Star(const AppStoreReviewPanel& dialog, int index) {
        // Stars are counted from 0, so the top one is 4. An index out of range throws.
        return PointOf(dialog.scoringPanel->ScoringStarItems.at(index)->object());
    }
    static engine::EventSystem& Touch() { return engine::EventSystem::Main(); }

    // Which page is up: "stars", "full", "low" or "none".
    static std::string Page(const AppStoreReviewPanel& dialog) {
        // The result pages are looked at first, so if the star page were still active beside one,
        // the result page would be named. Only the active flags count, not how far the dialog has
        // faded.
        if (dialog.fullMarksPanel->object().activeSelf()) return "full";
        if (dialog.lowScorePanel->object().activeSelf()) return "low";
        if (dialog.scoringPanel->object().activeSelf()) return "stars";
        return "none";
    }
    static std::vector<bool> Lit(const AppStoreReviewPanel& dialog) {
        std::vector<bool> lit;
        for (const auto& star : dialog.scoringPanel->ScoringStarItems) lit.push_back(star->IsLit());
        return lit;
    }
    // The labels of the buttons a tap can reach on the dialog's canvas.
    static std::vector<std::string> Reachable(const AppStoreReviewPanel& dialog) {
        std::vector<engine::ClickableButton> buttons;
        // Asks the event system and not the dialog, so whatever blocks touches on the canvas also
        // empties this list.
        Touch().CollectClickableButtons(*dialog.object().GetComponent<engine::Canvas>(), buttons);
        std::vector<std::string> names;
        for (const auto& clickable : buttons) names.push_back(clickable.button->object().name());
        return names;
    }
    bool Paused() const {
        // Both must hold: the prompt is listed as a pause holder and the clock stands still. A
        // pause held by another caller alone does not count. The cast is there only because time()
        // is not const, and the value is just read.
        return GameSettingsTool::pauseStatus.contains(PauseCaller::AppStoreReview) &&
               const_cast<engine::Runtime&>(runtime).time().timeScale() == 0.0f;
    }

    // Declared before the runtime, so it is destroyed after it and still captures what is logged
    // while the runtime shuts down.
    engine::LogCapture log;
    engine::Runtime runtime;

private:
    fs::path folder_;
};

TEST_F(RatingPromptTest, OnlyTheTopStarLeadsToTheStorePage) {
    struct Case {
        int star;
        const char* page;
        std::vector<bool> lit;
    };
    // Pressing a star lights it and all those below it: index 3 lights four of the five and still
    // leads to the low page.
    for (const Case& c : {Case{0, "low", {true, false, false, false, false}},
                          Case{3, "low", {true, true, true, true, false}},
                          Case{4, "full", {true, true, true, true, true}}}) {
        SCOPED_TRACE("star " + std::to_string(c.star));
        engine::Prefs::Store().DeleteKey(AppStoreReviewPanel::kPrefKey);
        AppStoreReviewPanel& dialog = Dialog();
        AppStoreReview::ScoringPanel& stars = Open(dialog);
        EXPECT_EQ(Page(dialog), "stars");
        // -1 stands for no star selected.
        EXPECT_EQ(stars.selectStarIndex, -1);
        Touch().PointerDown(Star(dialog, c.star));
        Frames(1);
        EXPECT_EQ(Lit(dialog), c.lit);
        Touch().PointerUp(Star(dialog, c.star));
        Frames(1);
        // isClick is true while the star page accepts a rating, and it drops as soon as one is
        // taken, before the result page appears.
        EXPECT_FALSE(stars.isClick) << "the rating is taken";
        Frames(20);
        EXPECT_EQ(Page(dialog), c.page);
        // The round ends with the dialog still open. Destroying it lets the next round make a new
        // one, and the reset drops the pause this one was holding.
        engine::Object::Destroy(dialog.object());
        GameSettingsTool::Reset();
        Frames(1);
    }
}

TEST_F(RatingPromptTest, PressingOnAStarAndDraggingToTheTopGivesFullMarks) {
    AppStoreReviewPanel& dialog = Dialog();
    Open(dialog);
    Touch().PointerDown(Star(dialog, 2));
    Frames(1);
    Touch().PointerMove(Star(dialog, 3));
    // Both moves fall within one frame, so the selection must end on the last star touched.
    Touch().PointerMove(Star(dialog, 4));
    Frames(1);
    EXPECT_EQ(dialog.scoringPanel->selectStarIndex, 4);
    Touch().PointerUp(Star(dialog, 4));
    Frames(21);
    EXPECT_EQ(Page(dialog), "full");
}

TEST_F(RatingPromptTest, HoveringWithoutAPressLightsNothing) {
    AppStoreReviewPanel& dialog = Dialog();
    Open(dialog);
    // The pointer passes over a star with no PointerDown before it, so the selection must stay
    // empty.
    Touch().PointerMove(Star(dialog, 3));
    Frames(1);
    EXPECT_EQ(dialog.scoringPanel->selectStarIndex, -1);
}

TEST_F(RatingPromptTest, AQuickTapBetweenTwoFramesCountsLikeAPress) {
    AppStoreReviewPanel& dialog = Dialog();
    Open(dialog);
    // Press and release come with no frame between them, so a rating that was only looked for once
    // per frame would miss this tap.
    Touch().Tap(Star(dialog, 4));
    Frames(21);
    EXPECT_EQ(Page(dialog), "full");
}

TEST_F(RatingPromptTest, AReleaseWithNoStarLitLeavesTheStarPageAccepting) {
    AppStoreReviewPanel& dialog = Dialog();
    AppStoreReview::ScoringPanel& stars = Open(dialog);
    // A point 300 units above the centre of the page, where the press is noticed but no star lies
    // under it.
    const engine::Vec2 board = PointOf(stars.object()) + engine::Vec2{0.0f, 300.0f};
    Touch().PointerDown(board);
    Frames(1);
    // Set by the press itself, even though no star is lit, and cleared again on release.
    EXPECT_TRUE(stars.isSelectStar);
    Touch().PointerUp(board);
    Frames(21);
    EXPECT_EQ(Page(dialog), "stars");
    EXPECT_TRUE(stars.isClick);
    EXPECT_FALSE(stars.isSelectStar);
    // A normal tap afterwards still rates, so the empty release has not left the page stuck.
    Touch().Tap(Star(dialog, 1));
    Frames(21);
    EXPECT_EQ(Page(dialog), "low");
}

TEST_F(RatingPromptTest, TheGameStaysPausedFromShowUntilTheCloseFadeHasEnded) {
    AppStoreReviewPanel& dialog = Dialog();
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Reachable(dialog).empty()) << "hidden, it takes no touch";
    Open(dialog);
    EXPECT_TRUE(Paused());
    EXPECT_FLOAT_EQ(dialog.canvasGroup->alpha(), 1.0f) << "the fade ran on real time";
    EXPECT_EQ(Reachable(dialog), (std::vector<std::string>{"Star1", "Star2", "Star3", "Star4", "Star5"}));
    Touch().Tap(Star(dialog, 4));
    Frames(21);
    ASSERT_EQ(Page(dialog), "full");
    EXPECT_EQ(Reachable(dialog), (std::vector<std::string>{"NotNowButton", "ReviewButton"}));
    dialog.fullMarksPanel->notNowButton->Click();
    Frames(5);  // 0.25 s: the close fade (0.1 s delay + 0.25 s) is still running
    EXPECT_TRUE(Paused());
    EXPECT_FALSE(AppStoreReviewPanel::IsDone());
    // Nine frames, 0.45 s, since the tap, which is past the 0.35 s the close takes.
    Frames(4);
    EXPECT_FALSE(Paused());
    // Checked separately, because Paused() is also false when only the prompt's entry is gone and
    // the clock still stands.
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    EXPECT_TRUE(AppStoreReviewPanel::IsDone());
    EXPECT_FALSE(dialog.canvasGroup->blocksRaycasts);
    EXPECT_EQ(Page(dialog), "none");
    EXPECT_TRUE(engine::Device::Instance().OpenedUrls().empty()) << "not now opens nothing";
}

TEST_F(RatingPromptTest, TapsWhileItClosesNeitherReachItNorDelayTheClose) {
    AppStoreReviewPanel& dialog = Dialog();
    Open(dialog);
    Touch().Tap(Star(dialog, 1));
    Frames(21);
    ASSERT_EQ(Page(dialog), "low");
    dialog.lowScorePanel->okayButton->Click();
    // No frame has run since the click, so the buttons must be out of reach at once and not only
    // when the fade starts.
    EXPECT_TRUE(Reachable(dialog).empty()) << "closing, it offers nothing more to tap";
    for (int tap = 0; tap < 2; ++tap) {
        Frames(3);
        // Clicks the button directly, past the touch check above, so the close itself must also
        // ignore it.
        dialog.lowScorePanel->okayButton->Click();  // taps 0.15 s apart, as fast as a robot's
    }
    // 3 + 3 + 1 frames are 0.35 s, exactly the length of the close. If the last tap, at 0.3 s, had
    // restarted it, the close would end only at 0.65 s.
    Frames(1);
    EXPECT_FALSE(Paused()) << "closed 0.35 s after the first tap";
    EXPECT_TRUE(AppStoreReviewPanel::IsDone());
}

TEST_F(RatingPromptTest, ReviewOpensTheStoreLinkAndCloses) {
    AppStoreReviewPanel& dialog = Dialog();
    Open(dialog);
    Touch().Tap(Star(dialog, 4));
    Frames(21);
    dialog.fullMarksPanel->reviewButton->Click();
    // 0.5 s, longer than the 0.35 s close.
    Frames(10);
    EXPECT_EQ(engine::Device::Instance().OpenedUrls(), (std::vector<std::string>{kAppStoreURL}));
    EXPECT_TRUE(AppStoreReviewPanel::IsDone());
    EXPECT_FALSE(Paused());
}

// Taps faster than the fades, as a finger drumming on the buttons: the dialog ignores its buttons while
// it animates, so the close runs once to its end and the store link opens once.
TEST_F(RatingPromptTest, TapsFasterThanTheFadesCloseItOnceAndOpenTheLinkOnce) {
    struct Case {
        const char* name;
        int star;
        bool review;  // tap Review (full marks) rather than the page's other closing button
    };
    for (const Case& c : {Case{"review", 4, true}, Case{"not now", 4, false}, Case{"okay", 1, false}}) {
        SCOPED_TRACE(c.name);
        // The round before ended by marking the prompt as done, so the flag is cleared or it would
        // not open again.
        engine::Prefs::Store().SetInt(AppStoreReviewPanel::kPrefKey, 0);
        // Forgets the links opened so far, so the count at the end belongs to this round alone.
        engine::Device::Instance().Reset();
        AppStoreReviewPanel& dialog = Dialog();
        AppStoreReviewManager::PullingReview();
        // Taps on a star during the entrance are not a rating.
        for (int i = 0; i < 4; ++i) {
            Touch().Tap(Star(dialog, c.star));
            // Longer frames, so the four taps are 0.1 s apart and spread over the entrance.
            Frames(1, 0.1f);
        }
        Frames(6);
        EXPECT_EQ(Page(dialog), "stars") << "a tap during the entrance rated";
        AppStoreReviewManager::PullingReview();  // asked again while up: nothing changes
        Touch().Tap(Star(dialog, c.star));
        // A tap every 0.05 s on the button the next page shows, from the moment it exists.
        const engine::Button* target = nullptr;
        // At most 60 frames, 3 s. A close that keeps being restarted by the taps ends the loop and
        // fails below instead of hanging.
        for (int frame = 0; frame < 60 && !AppStoreReviewPanel::IsDone(); ++frame) {
            Frames(1);
            if (c.star == 4) {
                target = c.review ? dialog.fullMarksPanel->reviewButton.Get() : dialog.fullMarksPanel->notNowButton.Get();
            } else {
                target = dialog.lowScorePanel->okayButton.Get();
            }
            // The button exists from the start but is active only while its page is up. The tap
            // goes through the event system, so it lands only when the dialog accepts touches.
            if (target->object().activeInHierarchy()) Touch().Tap(PointOf(target->object()));
        }
        EXPECT_TRUE(AppStoreReviewPanel::IsDone()) << "the close never ended";
        EXPECT_FALSE(Paused());
        EXPECT_EQ(engine::Device::Instance().OpenedUrls().size(), c.review ? 1u : 0u);
        engine::Object::Destroy(dialog.object());
        Frames(1);
    }
}

TEST_F(RatingPromptTest, AfterAnyCloseItIsNeverShownAgainAlsoAfterARestart) {
    AppStoreReviewPanel& dialog = Dialog();
    Open(dialog);
    Touch().Tap(Star(dialog, 0));
    Frames(21);
    ASSERT_EQ(Page(dialog), "low");
    dialog.lowScorePanel->okayButton->Click();
    Frames(10);
    ASSERT_TRUE(AppStoreReviewPanel::IsDone());

    // Asks again in the same run, with the same dialog still alive.
    Open(dialog);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Page(dialog), "none");
    EXPECT_FLOAT_EQ(dialog.canvasGroup->alpha(), 0.0f);

    // A new process: the store reopened, a new dialog.
    engine::Object::Destroy(dialog.object());
    Frames(1);
    // The path is read while the store is still there, since the reset below takes it away.
    const fs::path file = engine::Prefs::Store().File();
    // The first store is let go before the file is opened again, so what the second one reads was
    // really saved.
    engine::Prefs::Reset();
    engine::Prefs::Install(engine::PrefStore::Open(file));
    AppStoreReviewPanel& again = Dialog();
    Open(again);
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Page(again), "none");
}

TEST_F(RatingPromptTest, AskingBeforeAnyDialogHasStartedDoesNothing) {
    AppStoreReviewManager::PullingReview();  // none made
    AppStoreReviewPanel* dialog = CreateAppStoreReviewObject();
    ASSERT_NE(dialog, nullptr);
    // The dialog makes itself known to the manager only in its first frame, so this request finds
    // nobody to show.
    AppStoreReviewManager::PullingReview();  // made, not started yet
    EXPECT_FALSE(Paused());
    EXPECT_EQ(CreateAppStoreReviewObject(), dialog) << "one dialog per run";
    Frames(1);
    EXPECT_EQ(AppStoreReviewManager::appStoreReviewPanel.Get(), dialog);
    // The two early requests were dropped and not kept for later: once started, the dialog stays
    // hidden.
    EXPECT_EQ(Page(*dialog), "none");
    EXPECT_TRUE(dialog->object().isKept());
}

}  // namespace
}  // namespace orvo
