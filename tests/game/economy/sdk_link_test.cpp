/*
 * Follows a deep link from the SDK wrapper to the story it opens. A link can arrive as the launch
 * link, through the attribution service or while the game runs; once it is resolved, the handler
 * makes "Velkane" current at its saved episode, or at its first one if it was not visited before.
 * The tests compare the player data and the current scene node before and after.
 */
#include "SdkWrapperFixture.h"

#include "engine/assets/Resources.h"
#include "game/economy/sdk/Sdk_Singular.h"
#include "game/economy/sdk/Sdk_SingularLinkHandler.h"

namespace orvo::testing {
namespace {

// The bundled sample game: "Tessaron" is current at first, "Velkane" has Ep01 and Ep02.
class SdkLinkTest : public SdkWrapperTest {
protected:
    SdkLinkTest() {
        // The root has to be set first, because the data and scene set-up after it work on the
        // bundled content.
        engine::Resources::SetRoot(ORVO_SOURCE_DIR "/content");
        DataManager::Init();
        SceneLoading::Init();
    }
    static const SceneDataNode* VelkaneEpisode(const std::string& name) {
        return DataManager::_allConfig.dramaObjectArray.GetDramaNameTree("Velkane")->FindEpisode(name);
    }
    // Builds only this one wrapper and hands out its handler, so a test can call it without a full
    // start.
    Sdk_SingularLinkHandler& Handler() { return *static_cast<Sdk_Singular*>(Build({Singular})[0])->singularLinkHandler; }
};

// A link with parameters of its own still leads to "Velkane", at its saved episode.
TEST_F(SdkLinkTest, ResolvedLaunchLinkMakesVelkaneCurrentAtItsSavedEpisode) {
    ASSERT_EQ(DataManager::_playerData.dramaName, "Tessaron");
    // Gives "Velkane" a saved place other than its first episode, so the two cases can be told
    // apart.
    DataManager::_playerData.CreateSceneData(VelkaneEpisode("Ep02")->sceneData, "Velkane", "");
    // The link names another drama and episode, and neither may have an influence on where it
    // leads.
    engine::DeepLink::Instance().SetLaunchUrl("orvo://open?drama=Tessaron&ep=Ep09");

    Start(Build({Singular}));
    EXPECT_EQ(DataManager::_playerData.dramaName, "Tessaron");  // resolution comes in a later frame
    runtime.Tick(0.02f);

    EXPECT_EQ(DataManager::_playerData.dramaName, "Velkane");
    EXPECT_EQ(SceneLoading::GetCurrentlyScene(), VelkaneEpisode("Ep02"));
    EXPECT_EQ(Sdk_SingularLinkHandler::Instance->deeplinkURL, "orvo://open?drama=Tessaron&ep=Ep09");
}

TEST_F(SdkLinkTest, FirstVisitToVelkaneStartsAtItsFirstEpisode) {
    Start(Build({Singular}));
    engine::Attribution::Instance().ResolveLink("orvo://campaign");
    EXPECT_EQ(DataManager::_playerData.dramaName, "Velkane");
    EXPECT_EQ(SceneLoading::GetCurrentlyScene(), VelkaneEpisode("Ep01"));
    // The first visit also creates the saved schedule that later links will return to.
    ASSERT_NE(DataManager::_playerData.GetDramaSchedul("Velkane"), nullptr);
}

// With "Velkane" already current the node is left as it is.
TEST_F(SdkLinkTest, LinkWhileVelkaneIsCurrentKeepsTheCurrentNode) {
    Sdk_SingularLinkHandler& handler = Handler();
    handler.Init();
    // The first resolution makes "Velkane" current at Ep01. The saved episode is then moved to
    // Ep02, so a second resolution that loaded it again would change the node.
    handler.OnSingularLinkResolved({});
    DataManager::_playerData.GetDramaSchedul("Velkane")->sceneData = VelkaneEpisode("Ep02")->sceneData;
    handler.OnSingularLinkResolved({});
    EXPECT_EQ(SceneLoading::GetCurrentlyScene(), VelkaneEpisode("Ep01"));
}

TEST_F(SdkLinkTest, HandlerRecordsTheLaunchLinkAndLaterLinks) {
    Sdk_SingularLinkHandler& handler = Handler();
    handler.Init();
    // The marker stands until a link arrives, as no launch link was set here.
    EXPECT_EQ(handler.deeplinkURL, "[none]");
    EXPECT_EQ(Sdk_SingularLinkHandler::Instance.Get(), &handler);
    engine::DeepLink::Instance().Activate("orvo://back");
    EXPECT_EQ(handler.deeplinkURL, "orvo://back");
}

}  // namespace
}  // namespace orvo::testing
