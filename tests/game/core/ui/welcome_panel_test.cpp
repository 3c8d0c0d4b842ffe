// The welcome panel's inert first second, the save at the tap, the timed close and the ad swap; the
// legal links of the settings.
#include "PanelFixture.h"

#include "engine/device/Device.h"
#include "engine/storage/PrefStore.h"
#include "game/core/LinkSettings.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/URLPanel.h"
#include "game/core/ui/WelcomePanel.h"

namespace orvo::testing {
namespace {

class WelcomePanelTest : public PanelTest {
protected:
    WelcomePanelTest() {
        // An in-memory store lets the tests read back what was saved without leaving anything
        // behind for the next one.
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        DataManager::Reset();
        engine::Device::Instance().Reset();
        LinkSettings::Current().termsOfUseURL = "https://example.org/terms";
        LinkSettings::Current().privacyPolicyURL = "https://example.org/privacy";
        WelcomePanel::ads.isShowMRec = [this] { return mrecUp; };
        // The stub clears mrecUp as the banner replaces the rectangle, so a panel that asked
        // isShowMRec only afterwards would get false in every case.
        WelcomePanel::ads.showBanner = [this](const std::string& placement) {
            calls.push_back("banner " + placement);
            mrecUp = false;
        };
        WelcomePanel::ads.showMRec = [this](const std::string& placement) {
            calls.push_back("mrec " + placement);
            mrecUp = true;
        };
        UIManager::Init();
    }
    ~WelcomePanelTest() override {
        // The hooks are static and their lambdas capture this fixture, so they must be dropped
        // before it goes away.
        WelcomePanel::ads = {};
        LinkSettings::Reset();
        DataManager::Reset();
        engine::Prefs::Reset();
        engine::Device::Instance().Reset();
    }
    WelcomePanel* Open() {
        UIManager::Open(PanelName::WelcomePanel);
        Frames(1);
        // Gives null when the panel is absent or of another type, which is why callers assert on
        // it first.
        return dynamic_cast<WelcomePanel*>(UIManager::GetPanel(PanelName::WelcomePanel));
    }
    // Searches the stored text itself, not the data in memory, so it turns true only once the save
    // has been written.
    static bool StoredAccepted() {
        return engine::Prefs::Store().GetString("GameData", "").find("\"isOpenTermsOfService\":true") != std::string::npos;
    }

    bool mrecUp = false;
    std::vector<std::string> calls;
};

TEST_F(WelcomePanelTest, ButtonsAreInertForTheFirstSecondThenAcceptSavesAtOnceAndClosesHalfASecondLater) {
    WelcomePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // With the frame from Open this makes 46 frames of 0.02 s, or 0.92 s. The five frames further
    // down bring it to 51, or 1.02 s.
    Frames(45);  // 0.92 s
    panel->okButton->Click();
    panel->termsButton->Click();
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::WelcomePanel));
    EXPECT_FALSE(StoredAccepted());
    EXPECT_TRUE(engine::Device::Instance().OpenedUrls().empty());
    Frames(5);  // past 1.0 s
    EXPECT_FLOAT_EQ(panel->popup->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(panel->group->alpha(), 1.0f);
    panel->termsButton->Click();
    // Exactly one link: the early tap on this button was dropped, not kept for later.
    EXPECT_EQ(engine::Device::Instance().OpenedUrls(), std::vector<std::string>{"https://example.org/terms"});
    panel->okButton->Click();
    EXPECT_TRUE(DataManager::_gameData.isOpenTermsOfService);
    EXPECT_TRUE(StoredAccepted()) << "saved at the tap, before the close";
    Frames(20);  // 0.4 s
    EXPECT_TRUE(UIManager::PanelIsOpen(PanelName::WelcomePanel));
    // 26 frames since the tap make 0.52 s, just past the half second.
    Frames(6);
    EXPECT_FALSE(UIManager::PanelIsOpen(PanelName::WelcomePanel));
}

TEST_F(WelcomePanelTest, TheMediumRectangleComesBackOnlyWhenItWasUp) {
    for (const bool wasUp : {true, false}) {
        SCOPED_TRACE(wasUp);
        mrecUp = wasUp;
        calls.clear();
        WelcomePanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        // 56 frames with the one in Open, or 1.12 s, so the tap falls after the inert second.
        Frames(55);
        panel->okButton->Click();
        // 0.6 s covers the delayed close, so the panel is gone before the next round opens it
        // again.
        Frames(30);
        std::vector<std::string> expected{"banner Banner"};
        if (wasUp) expected.push_back("mrec MRec");
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(WelcomePanelTest, TheLegalButtonsOpenTheirLinks) {
    // The component sits on a bare object and its methods are called directly, so no panel opening
    // or inert second is involved.
    engine::Object& object = engine::Object::Create("Links");
    auto& links = object.AddComponent<URLPanel>();
    links.TermOfUseButton();
    links.PrivatePolicyButton();
    EXPECT_EQ(engine::Device::Instance().OpenedUrls(),
              (std::vector<std::string>{"https://example.org/terms", "https://example.org/privacy"}));
}

}  // namespace
}  // namespace orvo::testing
