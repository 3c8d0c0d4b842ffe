// The conversation in the assembled game: it stops with the screen it belongs to and pauses with the
// game, and a choice is charged and rewarded only when the dialogue took it.
#include "tests/app/AssembledGame.h"

#include "engine/sdk/AdMediation.h"
#include "game/core/GameSettingsTool.h"
#include "game/story/dialogue/StandardUIResponseButton_AD.h"
#include "game/story/dialogue/StandardUIResponseButton_Gem.h"
#include "game/story/dialogue/StandardUIResponseButton_Ordinary.h"

#include <numeric>

namespace orvo::app::testing {
namespace {

struct Wallet {
    int gems = 0;
    int stars = 0;
    bool operator==(const Wallet&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Wallet& w) { return os << "{gems " << w.gems << ", stars " << w.stars << "}"; }

Wallet Held() { return {DataManager::_playerData.gemCount, DataManager::_playerData.starCount}; }

// The favourability points of the current drama, all actors together.
int FavourabilityPoints() {
    const DramaSchedule* record = DataManager::_playerData.GetDramaSchedul();
    if (record == nullptr) return 0;
    return std::accumulate(record->favorabilities.begin(), record->favorabilities.end(), 0,
                           [](int sum, const Favorability& f) { return sum + f.value; });
}

int ChoiceId(const engine::Button* button) {
    return button->object().GetComponent<ChoiceResponseButton>()->_ID;
}

// The entry now shown as a line (or the prompt of the menu shown), -1 for none.
int ShownEntry() {
    const engine::DialogueEntry* entry = engine::DialogueSystem::Shared().CurrentEntry();
    return entry == nullptr ? -1 : entry->id;
}

class AssembledDialogueTest : public AssembledGameTest {
protected:
    // Loads a rewarded video, as the ads facade will have one loaded by the time a player asks.
    bool VideoLoaded() {
        engine::AdMediation::Instance().LoadRewardedVideo();
        return RunUntil([] { return engine::AdMediation::Instance().IsRewardedVideoAvailable(); }, 30);
    }
    bool VideoShowing() { return engine::AdMediation::Instance().CurrentShow().has_value(); }

    // Plays on to the first menu with a video choice and taps it; returns once its video shows.
    void WatchTheVideoChoice() {
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_TRUE(PlayToVideoMenu<StandardUIResponseButton_AD>()) << Screen();
        ASSERT_TRUE(VideoLoaded());
        before = Held();
        engine::Button* video = ReachableChoice<StandardUIResponseButton_AD>();
        plain = ReachableChoice<StandardUIResponseButton_Ordinary>();
        ASSERT_NE(plain, nullptr);
        videoId = ChoiceId(video);
        plainId = ChoiceId(plain);
        ASSERT_TRUE(Tap(video));
        ASSERT_TRUE(RunUntil([this] { return VideoShowing(); }, 2));
    }

    // Set by WatchTheVideoChoice: the wallet before the tap, the menu's plain choice and both entries.
    Wallet before;
    engine::Button* plain = nullptr;
    int videoId = -1;
    int plainId = -1;
};

TEST_F(AssembledDialogueTest, ThePauseMenuPausesTheLineAndItsExitLeavesNoLineNorContinueOnTheMainScene) {
    Boot();
    ASSERT_TRUE(RunUntil([] { return engine::DialogueSystem::Shared().IsShowingSubtitle(); }, 30));
    const std::string line(Dialogue().CurrentSubtitle()->text);
    ASSERT_NE(Screen().find(line), std::string::npos) << Screen();
    DataManager::_playerData.isUnlockStory = true;  // the exit is offered once the story is unlocked

    OpenPauseMenu();
    EXPECT_TRUE(Dialogue().IsPaused()) << "the frozen game holds the line";
    Tap(ReachableNamed("Continue"));
    Run(0.2f);
    EXPECT_EQ(Dialogue().CurrentSubtitle() == nullptr ? "" : std::string(Dialogue().CurrentSubtitle()->text), line);

    ASSERT_TRUE(Tap(PauseMenu()->exitButton.Get()));
    ASSERT_TRUE(RunUntil([this] { return MainSceneTookOver(); }, 30)) << Screen();
    Run(3.0f);
    EXPECT_FALSE(Dialogue().IsConversationActive());
    EXPECT_EQ(ReachableNamed("Continue"), nullptr) << "no way on into the old conversation\n" << Screen();
    EXPECT_EQ(Screen().find(line), std::string::npos) << "the old line is gone\n" << Screen();
}

TEST_F(AssembledDialogueTest, RestartMidMenuLeavesNothingOfTheOldMenuToAnswerAndItsGemChoiceChargesNothing) {
    Boot();
    ASSERT_TRUE(ContinueToMenu());
    DataManager::_playerData.gemCount = 20;
    const Wallet before = Held();
    const engine::Handle<engine::Button> oldGem(ReachableChoice<StandardUIResponseButton_Gem>());
    ASSERT_TRUE(oldGem);

    OpenPauseMenu();
    ASSERT_TRUE(Tap(PauseMenu()->restartButton.Get()));
    EXPECT_FALSE(Dialogue().IsConversationActive()) << "restart stops the conversation at once";
    // A tap that still reaches the old gem choice (the one frame before its button goes) takes nothing.
    if (engine::Button* gem = oldGem.Get()) gem->Click();
    EXPECT_EQ(Held(), before);

    // While the loading screen covers the switch, nothing of the old conversation answers.
    for (int i = 0; i < 30 && UIManager::PanelIsOpen(PanelName::LoadingPanel); ++i) {
        EXPECT_EQ(ReachableChoice<engine::StandardUIResponseButton>(), nullptr) << "at " << i * 0.1f << " s";
        EXPECT_EQ(ReachableNamed("Continue"), nullptr) << "at " << i * 0.1f << " s";
        Run(0.1f);
    }
    EXPECT_EQ(Held(), before);

    // The episode starts again from its beginning; its menu is answered as usual.
    ASSERT_TRUE(RunUntil([this] { return EpisodeLinesShow(); }, 30)) << Screen();
    ASSERT_TRUE(ContinueToMenu());
    engine::Button* gem = ReachableChoice<StandardUIResponseButton_Gem>();
    ASSERT_NE(gem, nullptr);
    const int price = gem->object().GetComponent<StandardUIResponseButton_Gem>()->gemCount;
    const int id = ChoiceId(gem);
    ASSERT_TRUE(Tap(gem));
    Run(0.2f);
    EXPECT_EQ(ShownEntry(), id);
    EXPECT_EQ(Held(), (Wallet{before.gems - price, before.stars + 2}));
}

TEST_F(AssembledDialogueTest, WhileThePauseMenuFreezesTheGameAChoiceTapTakesNothingChargesNothingAndAddsNoPoint) {
    Boot();
    ASSERT_TRUE(ContinueToMenu());
    DataManager::_playerData.gemCount = 20;
    const Wallet before = Held();
    const int points = FavourabilityPoints();
    const int prompt = ShownEntry();
    engine::Button* gem = ReachableChoice<StandardUIResponseButton_Gem>();
    engine::Button* plain = ReachableChoice<StandardUIResponseButton_Ordinary>();
    ASSERT_NE(gem, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_TRUE(plain->object().GetComponent<ChoiceResponseButton>()->isPlusFavorability)
        << "the bundled first menu has a plain choice that earns a point";

    OpenPauseMenu();
    ASSERT_TRUE(Dialogue().IsPaused());
    // Taps that reach the menu under the frozen game.
    gem->Click();
    plain->Click();
    Run(0.2f);
    EXPECT_TRUE(Dialogue().IsShowingResponses()) << "the menu is still open";
    EXPECT_EQ(ShownEntry(), prompt);
    EXPECT_EQ(Held(), before) << "no price for a choice not taken";
    EXPECT_EQ(FavourabilityPoints(), points) << "no point for a choice not taken";

    ASSERT_TRUE(Tap(PauseMenu()->coutinueButton.Get()));
    Run(0.5f);
    EXPECT_FALSE(Dialogue().IsPaused());
    const int id = ChoiceId(plain);
    ASSERT_TRUE(Tap(plain));
    Run(0.2f);
    EXPECT_EQ(ShownEntry(), id);
    EXPECT_EQ(FavourabilityPoints(), points + 2) << "the taken choice's point and that of its line";
    EXPECT_EQ(Held(), before);
}

TEST_F(AssembledDialogueTest, AVideoChoiceIsTakenWhenItsVideoPaysOutAndAPlainTapDuringTheVideoTakesNothing) {
    ASSERT_NO_FATAL_FAILURE(WatchTheVideoChoice());
    EXPECT_TRUE(Dialogue().IsPaused()) << "the video freezes the game and its dialogue";
    Tap(plain);
    Run(0.2f);
    EXPECT_TRUE(Dialogue().IsShowingResponses()) << "the plain tap during the video took nothing";

    ASSERT_TRUE(RunUntil([this] { return !VideoShowing(); }, 30));
    EXPECT_EQ(ShownEntry(), videoId) << "the video choice is taken as the game runs again";
    EXPECT_EQ(Held(), (Wallet{before.gems, before.stars + 1}));
    Run(1.0f);
    EXPECT_EQ(Held(), (Wallet{before.gems, before.stars + 1})) << "paid once";
}

TEST_F(AssembledDialogueTest, AVideoRewardAfterAPlainChoiceWasTakenPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(WatchTheVideoChoice());
    GameSettingsTool::Play();  // a forced resume: the game (and its dialogue) runs while the video plays
    ASSERT_TRUE(Tap(plain));
    Run(0.2f);
    ASSERT_EQ(ShownEntry(), plainId) << "the plain choice is taken";

    ASSERT_TRUE(RunUntil([this] { return !VideoShowing(); }, 30));
    Run(1.0f);
    EXPECT_EQ(ShownEntry(), plainId) << "the reward does not take the video choice after all";
    EXPECT_EQ(Held(), before) << "the reward of a choice not taken pays nothing";
}

}  // namespace
}  // namespace orvo::app::testing
