// The episode unlock gate: the gem unlock stored for good under the episode's key, the video passing
// this playing only, the shop when gems are short with the balance following it, the pause, the design
// events in order, and the taps ignored once the gate closes.
#include "../core/ui/PanelFixture.h"

#include "engine/sdk/ProductAnalytics.h"
#include "engine/storage/PrefStore.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/templates/EconomyTemplates.h"
#include "game/story/DramaSchedule.h"
#include "game/story/EpUnlockPanel.h"
#include "game/story/EpisodeController.h"
#include "game/story/templates/StoryTemplates.h"

#include <string>
#include <vector>

namespace orvo::testing {
namespace {

// Builds the gate over an in-memory store, with a player whose current drama has an empty record
// and an episode Ep09/Main in the scene. Tests set the gem count, open the gate, tap its buttons
// and count frames of 0.02 s.
class EpUnlockPanelTest : public PanelTest {
protected:
    EpUnlockPanelTest() {
        // The preferences, player data, settings and analytics are static and outlive a test, so
        // they are put back to a known state before any panel is built. The in-memory store keeps
        // saves off the disk.
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        GameSettingsTool::Reset();
        CurrencyPanel::ResetDelegates();
        UIMessage::Reset();
        engine::ProductAnalytics::Instance().Reset();
        RegisterEconomyTemplates(catalogue);
        RegisterStoryTemplates(catalogue);
        DataManager::_adData.isNoRewardedAd = true;  // a video pays out at once
        PlayerData& player = DataManager::_playerData;
        player.dramaName = "Tessaron";
        DramaSchedule record;
        // The record must carry the same name as the player's current drama, since unlocks are
        // looked up by it; Record() dereferences that lookup unchecked.
        record.dramaName = "Tessaron";
        player.dramaSchedule.push_back(record);
        UIManager::Init();
        UIManager::Open(PanelName::CurrencyPanel);
        UIManager::PreloadPanel(PanelName::EpUnlockPanel);
        Frames(1);
        gate = dynamic_cast<EpUnlockPanel*>(UIManager::GetPanel(PanelName::EpUnlockPanel));
        StartEpisode("Ep09", "Main");
    }
    // This body runs before the base fixture's destructor, so the shared state is cleared while
    // the panels' surroundings still exist. The store goes last, after the data that is saved in
    // it.
    ~EpUnlockPanelTest() override {
        CurrencyPanel::ResetDelegates();
        UIMessage::Reset();
        GameSettingsTool::Reset();
        DataManager::Reset();
        engine::ProductAnalytics::Instance().Reset();
        engine::Prefs::Reset();
    }

    // An episode controller in the scene, as the gate finds it on Show.
    void StartEpisode(const std::string& episode, const std::string& group) {
        if (episodeObject != nullptr) {
            // A frame passes between destroying the old episode and creating its successor of the
            // same name, so the gate does not meet two controllers. The first call has nothing to
            // destroy.
            engine::Object::Destroy(*episodeObject);
            Frames(1);
        }
        episodeObject = &engine::Object::Create("Episode");
        auto& controller = episodeObject->AddComponent<EpisodeController>();
        controller.epName = episode;
        controller.epTimeline = group;
    }
    void OpenGate() {
        UIManager::Open(PanelName::EpUnlockPanel);
        Frames(60);  // the entrance (1 s of real time)
    }
    // Reads the gate's own entry in the pause table, so a pause held by another caller does not
    // count here.
    static bool Paused() { return GameSettingsTool::pauseStatus[PauseCaller::EpUnlock]; }
    static const DramaSchedule& Record() { return *DataManager::_playerData.GetDramaSchedul("Tessaron"); }
    static std::vector<std::string> GateEvents() {
        std::vector<std::string> events;
        // Other panels may log design events too; filtering by prefix keeps the gate's own in the
        // order they were sent.
        for (const std::string& id : engine::ProductAnalytics::Instance().DesignEventIds()) {
            if (id.starts_with("EpUnlock:")) events.push_back(id);
        }
        return events;
    }
    static std::string SavedPlayer() { return engine::Prefs::Store().GetString("PlayerData", "<none>"); }

    EpUnlockPanel* gate = nullptr;
    // Not owned here: the scene owns the object, and StartEpisode replaces it.
    engine::Object* episodeObject = nullptr;
};

TEST_F(EpUnlockPanelTest, GemsUnlockTheEpisodeForGoodAndTheEventsOfOneUnlockComeInOrder) {
    ASSERT_NE(gate, nullptr);
    DataManager::_playerData.gemCount = 25;
    OpenGate();
    EXPECT_TRUE(Paused());
    EXPECT_EQ(gate->GemText->text(), "20");
    EXPECT_EQ(gate->balanceGemText->text(), "25");
    EXPECT_FALSE(gate->closeButton->object().activeSelf()) << "the developers' close needs the developer panel";

    gate->gemButton->Click();
    // The first tap leaves 25 - 20 = 5 gems. If the closing gate still took taps, this one would
    // find too few gems and the next would add a video click to the event list.
    gate->gemButton->Click();  // a second tap while the gate closes
    gate->adButton->Click();
    EXPECT_EQ(DataManager::_playerData.gemCount, 5) << "one price";
    EXPECT_TRUE(Record().IsUnliockDrama("Ep09/Main"));
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::EpUnlockPanel)) << "it fades out first";
    Frames(15);  // 0.3 s: the backdrop still fades
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::EpUnlockPanel));
    EXPECT_TRUE(Paused());
    // 25 frames, 0.5 s, have now passed since the tap, which is enough for the fade to end, the
    // panel to close and the pause to be lifted.
    Frames(10);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::EpUnlockPanel));
    EXPECT_FALSE(Paused());
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
    EXPECT_NE(SavedPlayer().find("Ep09/Main"), std::string::npos) << "closing saves the unlock";
    // One Show per way to pay is sent on opening, before any click. The whole list is compared, so
    // an extra event from the ignored taps would fail it.
    EXPECT_EQ(GateEvents(), (std::vector<std::string>{"EpUnlock:Show:Ep09/Main:Gem", "EpUnlock:Show:Ep09/Main:RV",
                                                      "EpUnlock:Click:Ep09/Main:Gem",
                                                      "EpUnlock:Complete:Ep09/Main:Gem"}));
}

TEST_F(EpUnlockPanelTest, AVideoPassesThisPlayingOnlyAndStoresNothing) {
    OpenGate();
    gate->adButton->Click();
    Frames(25);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::EpUnlockPanel));
    EXPECT_FALSE(Paused());
    // With no key stored, the same episode would still count as locked on a later visit.
    EXPECT_TRUE(Record().unliockDramas.empty());
    EXPECT_EQ(DataManager::_playerData.gemCount, 0);
    EXPECT_EQ(GateEvents().back(), "EpUnlock:Complete:Ep09/Main:RV");
}

TEST_F(EpUnlockPanelTest, ShortOfGemsTheShopOpensOverTheGateAndTheBalanceFollowsWithinAThirdOfASecond) {
    // One gem below the price of 20, the closest count that must still be refused.
    DataManager::_playerData.gemCount = 19;
    OpenGate();
    gate->gemButton->Click();
    Frames(2);
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::ShopPanel));
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::EpUnlockPanel)) << "the gate waits under the shop";
    EXPECT_TRUE(Record().unliockDramas.empty());
    EXPECT_EQ(DataManager::_playerData.gemCount, 19);

    // The count is changed directly, with no message sent, so the gate has to pick up the new
    // balance by itself.
    DataManager::_playerData.gemCount = 40;  // earned in the shop
    Frames(16);                              // 0.32 s
    EXPECT_EQ(gate->balanceGemText->text(), "40");
    UIManager::Close(PanelName::ShopPanel);
    // The gate stayed open and its button still works: 40 - 20 leaves 20 gems.
    gate->gemButton->Click();
    EXPECT_EQ(DataManager::_playerData.gemCount, 20);
    EXPECT_TRUE(Record().IsUnliockDrama("Ep09/Main"));
}

TEST_F(EpUnlockPanelTest, EachTimelineGroupOfAnEpisodeHasItsOwnKey) {
    // Exactly the price, so a balance equal to it must be accepted.
    DataManager::_playerData.gemCount = 20;
    OpenGate();
    gate->gemButton->Click();
    // 0.6 s, longer than the closing fade, so the gate is shut before the next episode starts.
    Frames(30);
    StartEpisode("Ep09", "Alt");
    OpenGate();
    EXPECT_EQ(gate->Key(), "Ep09/Alt");
    EXPECT_FALSE(Record().IsUnliockDrama("Ep09/Alt"));
}

}  // namespace
}  // namespace orvo::testing
