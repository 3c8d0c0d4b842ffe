// The gem popups: the need-gems popup's close and video, the gift's delayed pause and single payout,
// and neither leaving a pause behind when closed early.
#include "tests/game/economy/EconomyPanelFixture.h"

#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/GemPopups.h"
#include "game/economy/templates/EconomyTemplates.h"

namespace orvo::testing {
namespace {

// Both popups are preloaded so the tests can hold pointers to them before either is opened. The
// tests then drive them by clicking their buttons and stepping frames of 0.02 s, so 50 frames make
// one second.
class GemPopupsTest : public EconomyPanelTest {
protected:
    GemPopupsTest() {
        // Stands in for the hook that a paid need-gems video calls; each call counts as one
        // restart of the rotation.
        NeedGemsPanel::needGemsBuy = [this] { ++rotationRestarts; };
        DataManager::_adData.isNoRewardedAd = true;  // a video pays out at once
        UIManager::Init();
        UIManager::Open(PanelName::CurrencyPanel);
        UIManager::PreloadPanel(PanelName::NeedGemsPanel);
        UIManager::PreloadPanel(PanelName::GiftGemPanel);
        Frames(1);
        needGems = dynamic_cast<NeedGemsPanel*>(UIManager::GetPanel(PanelName::NeedGemsPanel));
        gift = dynamic_cast<GiftGemPanel*>(UIManager::GetPanel(PanelName::GiftGemPanel));
    }
    ~GemPopupsTest() override {
        // The hook is static and captures this fixture, so it has to be cleared before the fixture
        // is gone.
        NeedGemsPanel::needGemsBuy = nullptr;
    }
    static bool Paused(PauseCaller key) { return GameSettingsTool::pauseStatus[key]; }
    // The fallback text lets a store with no record yet still be compared with a later save.
    static std::string SavedPlayer() { return engine::Prefs::Store().GetString("PlayerData", "<none>"); }

    NeedGemsPanel* needGems = nullptr;
    GiftGemPanel* gift = nullptr;
    int rotationRestarts = 0;
};

TEST_F(GemPopupsTest, NeedGemsCloseIsIgnoredDuringTheEntranceThenLowersTheCountAndLiftsThePauseAfterTheExit) {
    ASSERT_NE(needGems, nullptr);
    UIManager::Open(PanelName::NeedGemsPanel);
    EXPECT_TRUE(Paused(PauseCaller::NeedGems));
    Frames(20);  // 0.4 s of the 0.85 s entrance
    needGems->closeButton->Click();
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::NeedGemsPanel));
    // Brings the time since opening to 1.0 s, past the 0.85 s entrance, so the second click on the
    // same button counts.
    Frames(30);
    needGems->closeButton->Click();
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::NeedGemsPanel));
    // The count starts at 3, so the ignored click took nothing and the accepted one took exactly
    // one.
    EXPECT_EQ(DataManager::_playerData.needGemsCount, 2);
    EXPECT_EQ(DataManager::_playerData.gemCount, 0) << "closing gives nothing";
    Frames(30);  // 0.6 s: the card is still shrinking, then fading
    EXPECT_TRUE(Paused(PauseCaller::NeedGems));
    // Now 1.0 s after the close: the exit has finished, the object is off and only then is the
    // pause released.
    Frames(20);
    EXPECT_FALSE(needGems->object().activeSelf());
    EXPECT_FALSE(Paused(PauseCaller::NeedGems));
}

TEST_F(GemPopupsTest, ANeedGemsVideoPaidDuringTheEntrancePaysOnceRestartsTheRotationSavesAndStillCloses) {
    UIManager::Open(PanelName::NeedGemsPanel);
    Frames(2);
    // Taken after the popup has opened, so a difference later can only come from the video's own
    // save.
    const std::string saved = SavedPlayer();
    needGems->ferrButton->Click();  // not held back by the entrance; the video pays at once
    EXPECT_EQ(DataManager::_playerData.gemCount, NeedGemsPanel::kVideoGems);
    EXPECT_TRUE(DataManager::_playerData.isNeedGems);
    EXPECT_EQ(rotationRestarts, 1);
    EXPECT_NE(SavedPlayer(), saved);
    EXPECT_EQ(DataManager::_playerData.needGemsCount, 3) << "a paid video is no close";
    // 1.2 s leaves room for the popup to close by itself, with no click on the close button.
    Frames(60);
    EXPECT_FALSE(needGems->object().activeSelf());
    EXPECT_FALSE(Paused(PauseCaller::NeedGems));
}

TEST_F(GemPopupsTest, TheGiftPausesOnlyAfterItsWaitPaysTenGemsOnceAndClosesAfterTheGemsFly) {
    ASSERT_NE(gift, nullptr);
    UIManager::Open(PanelName::GiftGemPanel);
    Frames(70);  // 1.4 s: the episode still runs under the transparent popup
    EXPECT_FALSE(Paused(PauseCaller::GiftGemPanel));
    EXPECT_EQ(gift->group->alpha(), 0.0f);
    // Reaches 2.0 s, past the 1.5 s wait, when the pause is taken and the card has faded in.
    Frames(30);
    EXPECT_TRUE(Paused(PauseCaller::GiftGemPanel));
    EXPECT_GT(gift->group->alpha(), 0.9f);

    gift->collectButton->Click();
    // The popup is still open after the first click, so the payout itself has to refuse a second
    // one.
    gift->collectButton->Click();
    EXPECT_EQ(DataManager::_playerData.gemCount, GiftGemPanel::kGiftGems) << "once";
    EXPECT_TRUE(DataManager::_playerData.isGiftGem);
    EXPECT_NE(SavedPlayer().find("\"isGiftGem\":true"), std::string::npos) << "saved at once";
    Frames(70);  // 1.4 s
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::GiftGemPanel)) << "shown while the gems fly";
    // Reaches 1.6 s after the click, so the close falls between 1.4 s and 1.6 s.
    Frames(10);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::GiftGemPanel));
    EXPECT_FALSE(Paused(PauseCaller::GiftGemPanel));
}

TEST_F(GemPopupsTest, AGiftCollectedBeforeItsDelayedPauseLeavesNoPauseBehind) {
    UIManager::Open(PanelName::GiftGemPanel);
    Frames(5);
    gift->collectButton->Click();
    UIManager::Close(PanelName::GiftGemPanel);  // gone before the 1.5 s wait ends
    // Runs 4 s, well beyond the wait, so a delayed pause that outlived the close would show up
    // here.
    Frames(200);
    EXPECT_FALSE(Paused(PauseCaller::GiftGemPanel));
    // The key being free is not enough: the clock must run at full speed too.
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace orvo::testing
