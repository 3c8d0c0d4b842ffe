/*
 * Sets up a dialogue UI with the game's own choice menu for each test and lets the test drive it
 * by the words on the buttons. The constructor resets the services, loads the database, opens the
 * wallet and builds the menu; OpenMenu then leads to the choices, Tap picks one and Line tells
 * where the conversation stands. Much of the state is shared by the whole process, so the
 * destructor stops the conversation and undoes what the constructor and ReadyAds installed.
 * ReadyAds is a separate step because it also swaps the resource root.
 */
#pragma once
// The story's choice menu on the stock dialogue UI, the wallet, counting shop and need-gems panels, the
// dialogue action controller and scripted ads, as a fresh process for each test.
//
// The database "ChoiceTest" holds the conversation "Choices": Leo's line "Pick" (Favorability=2) with
// the responses "Plain" (Favorability=2), "Pay" (Gem=5) and "Watch" (RV), each leading to the line
// "End"; and "OnlyVideo": a line whose two responses both carry "RV".
#include "../core/ui/PanelFixture.h"
#include "ServicesFixture.h"

#include "engine/assets/Resources.h"
#include "engine/device/Audio.h"
#include "engine/device/Haptics.h"
#include "engine/dialogue/DialogueManager.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/dialogue/StandardDialogueUI.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/ProductAnalytics.h"
#include "engine/sdk/SecondAdNetwork.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/GameSettingsTool.h"
#include "game/core/boot/StartUpServices.h"
#include "game/core/data/DataManager.h"
#include "game/core/ui/UIMessage.h"
#include "game/economy/CurrencyPanel.h"
#include "game/economy/ads/AdsSdk.h"
#include "game/economy/ads/AdsSdkSettings.h"
#include "game/core/ui/PanelName.h"
#include "game/economy/templates/CurrencyPanelTemplate.h"
#include "game/economy/templates/RewardsPanelTemplate.h"
#include "game/story/DialogueAction.h"
#include "game/story/DialogueActionController.h"
#include "game/story/dialogue/ChoiceMenuPanel.h"
#include "game/story/dialogue/ChoiceSubtitlePanel.h"
#include "game/story/dialogue/StandardUIResponseButton_AD.h"
#include "game/story/dialogue/StandardUIResponseButton_Gem.h"
#include "game/story/dialogue/StandardUIResponseButton_Ordinary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orvo::testing {

// Each conversation starts at entry 0, which has no text and only leads to Leo's line. The entries
// linked from that line belong to actor 1, the player, and so become the menu. All responses of a
// conversation meet in one closing line, so a test can tell that a choice went through by reading
// that line.
inline std::shared_ptr<const engine::DialogueDatabase> ChoiceDatabase() {
    return std::make_shared<const engine::DialogueDatabase>(engine::DialogueDatabase::FromText(R"({"name": "ChoiceTest",
      "actors": [{"id": 1, "name": "Hero", "isPlayer": true}, {"id": 2, "name": "Leo"}],
      "conversations": [
        {"id": 1, "title": "Choices", "actor": 1, "conversant": 2, "entries": [
          {"id": 0, "links": [{"entry": 1}]},
          {"id": 1, "actor": 2, "conversant": 1, "text": "Pick", "fields": [{"title": "Favorability", "type": "Actor", "value": "2"}], "links": [{"entry": 2}, {"entry": 3}, {"entry": 4}]},
          {"id": 2, "actor": 1, "text": "Plain", "fields": [{"title": "Favorability", "type": "Actor", "value": "2"}], "links": [{"entry": 5}]},
          {"id": 3, "actor": 1, "text": "Pay", "fields": [{"title": "Gem", "type": "Number", "value": "5"}], "links": [{"entry": 5}]},
          {"id": 4, "actor": 1, "text": "Watch", "fields": [{"title": "RV", "type": "Boolean", "value": ""}], "links": [{"entry": 5}]},
          {"id": 5, "actor": 2, "conversant": 1, "text": "End"}]},
        {"id": 2, "title": "OnlyVideo", "actor": 1, "conversant": 2, "entries": [
          {"id": 0, "links": [{"entry": 1}]},
          {"id": 1, "actor": 2, "conversant": 1, "text": "Which?", "links": [{"entry": 2}, {"entry": 3}]},
          {"id": 2, "actor": 1, "text": "Video one", "fields": [{"title": "RV", "type": "Boolean", "value": ""}], "links": [{"entry": 4}]},
          {"id": 3, "actor": 1, "text": "Video two", "fields": [{"title": "RV", "type": "Boolean", "value": ""}], "links": [{"entry": 4}]},
          {"id": 4, "actor": 2, "conversant": 1, "text": "Done"}]}]})",
                                                                                        "choice-test.json"));
}

class ChoicesTest : public PanelTest {
protected:
    // Fresh comes first because it wipes the player record, which SetEpisode fills further down.
    // The panel templates are registered before the manager is started and the wallet opened.
    ChoicesTest() {
        Fresh();
        engine::Prefs::Install(engine::PrefStore::OpenInMemory());
        database_ = ChoiceDatabase();
        // The dialogue manager is shared between tests, so the database added here must be taken
        // out again; database_ is kept for that.
        engine::DialogueManager::Shared().AddDatabase(database_);
        // The wallet and the reward popup as the game builds them; the shop a stand-in that counts its openings.
        catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::CurrencyPanel)), BuildCurrencyPanelTemplate);
        catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::RewardsPanel)), BuildRewardsPanelTemplate);
        RegisterPanel(PanelName::ShopPanel, 2, 0);
        RegisterPanel(PanelName::NeedGemsPanel, 2, 1);
        UIManager::Init();
        UIManager::Open(PanelName::CurrencyPanel);  // fills the wallet's delegates
        Frames(1);
        SetEpisode("Ep01", "");
        // Builds the menu last, on top of services and a player record that are already in place.
        BuildMenu();
    }
    // The conversation is stopped first, while its UI and database still exist. The resource root
    // is put back whether or not ReadyAds ran, as previousRoot_ holds the root from the start of
    // the test.
    ~ChoicesTest() override {
        engine::DialogueSystem::Shared().StopConversation();
        engine::DialogueManager::Shared().RemoveDatabase(*database_);
        Fresh();
        engine::Resources::SetRoot(previousRoot_);
        engine::Prefs::Reset();
    }

    // Used at both ends of a test. DialogueAction and showShopType lie outside ResetGameServices,
    // so they are reset here; a value left by one test would otherwise change which panel the next
    // one sees.
    static void Fresh() {
        DialogueAction::Reset();
        DialogueActionController::showShopType = DialogueActionController::ShowShopType::NeedGems;
        ResetGameServices();
    }

    // Makes the drama current before its scene record is created under the same name, so that
    // lookups for the current drama find that record. An empty timeline is accepted, as the
    // constructor passes one.
    static void SetEpisode(const std::string& episode, const std::string& timeline) {
        SceneData at;
        at.episode = episode;
        DataManager::_playerData.dramaName = "Tessaron";
        DataManager::_playerData.CreateSceneData(at, "Tessaron", timeline);
    }

    // The stock UI with its subtitle panel replaced by a ChoiceSubtitlePanel and its menu by a
    // ChoiceMenuPanel: an ordinary template, and gem and video templates among the fixed buttons.
    void BuildMenu() {
        root = &engine::Object::Create("Dialogue UI");
        // Build returns a complete stock UI. The swaps below follow one pattern: add the new
        // component to the same object, copy the references it needs from the old one, destroy the
        // old one, then point the UI at the new one. Copying after the destroy would read from a
        // component that is gone.
        standard = &engine::StandardDialogueUI::Build(*root);
        auto& subtitles = standard->subtitlePanel->object().AddComponent<ChoiceSubtitlePanel>();
        subtitles.portraitName = standard->subtitlePanel->portraitName;
        subtitles.subtitleText = standard->subtitlePanel->subtitleText;
        engine::Object::Destroy(*standard->subtitlePanel);
        standard->subtitlePanel = subtitles;
        // The menu's object is taken as the second child of the root, so this relies on the order
        // in which Build creates its children.
        engine::Object& menuObject = *root->children()[1];
        menu = &menuObject.AddComponent<ChoiceMenuPanel>();
        // The new menu keeps the stock holder, so its buttons are placed where the stock menu
        // would have placed them.
        menu->buttonTemplateHolder = standard->menuPanel->buttonTemplateHolder;
        menu->buttonTemplate = MakeButton<StandardUIResponseButton_Ordinary>(menuObject, "Ordinary template");
        auto& gem = MakeButton<StandardUIResponseButton_Gem>(menuObject, "Gem template");
        gem.gemCountText = engine::Object::Create("Price", &gem.object()).AddComponent<engine::Text>();
        auto& video = MakeButton<StandardUIResponseButton_AD>(menuObject, "AD template");
        video.rvImageObject = engine::Object::Create("Icon", &video.object());
        // The icon starts hidden, so seeing it active later means that the button itself turned it
        // on.
        video.rvImageObject->SetActive(false);
        // Both special templates sit in the list of fixed buttons, apart from the ordinary one in
        // buttonTemplate.
        menu->buttons = {gem, video};
        engine::Object::Destroy(*standard->menuPanel);
        standard->menuPanel = *menu;
        // Hands the UI over only once both panels have been swapped, so the dialogue system does
        // not start on the stock ones.
        engine::DialogueSystem::Shared().SetDialogueUI(standard);
    }

    // T must be a component with a label field. The rect and the button are added first, so they
    // are already there if T looks for them.
    template <class T>
    static T& MakeButton(engine::Object& parent, const std::string& name) {
        engine::Object& object = engine::Object::Create(name, &parent);
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Button>();
        T& button = object.AddComponent<T>();
        button.label = engine::Object::Create("Text", &object).AddComponent<engine::Text>();
        // A template is only a pattern to copy, so it stays inactive and does not show up as a
        // choice itself.
        object.SetActive(false);
        return button;
    }

    // Starts a conversation and continues past its first line to the menu.
    void OpenMenu(const std::string& conversation) {
        // Starting shows the first line and Continue moves on to its responses. It ends at a menu
        // only if that line leads to player entries, as both conversations here do.
        engine::DialogueSystem::Shared().StartConversation(conversation);
        engine::DialogueSystem::Shared().Continue();
    }

    // The built button whose label reads `text`, or nullptr.
    engine::StandardUIResponseButton* Built(const std::string& text) const {
        // Searches only the buttons built for the current menu, so the templates are not found.
        // The lookup by base class matches the ordinary, gem and video buttons alike.
        for (const auto& handle : menu->instantiatedButtons()) {
            auto* button = handle->GetComponent<engine::StandardUIResponseButton>();
            if (button != nullptr && button->label->text() == text) return button;
        }
        return nullptr;
    }
    // Clicks the Button component, so the tap takes the same way as a player's. The assertion
    // leaves only this function: when the button is missing, the test is marked as failed but runs
    // on.
    void Tap(const std::string& text) {
        engine::StandardUIResponseButton* button = Built(text);
        ASSERT_NE(button, nullptr) << "no button \"" << text << "\"";
        button->object().GetComponent<engine::Button>()->Click();
    }
    // Returns an empty string when there is no current subtitle, so a test can compare the result
    // without a null check.
    static std::string Line() {
        const engine::Subtitle* subtitle = engine::DialogueSystem::Shared().CurrentSubtitle();
        return subtitle == nullptr ? "" : std::string(subtitle->text);
    }
    static bool MenuUp() { return engine::DialogueSystem::Shared().IsShowingResponses(); }
    static std::vector<std::string> DesignIds() { return engine::ProductAnalytics::Instance().DesignEventIds(); }

    // Each call makes a new object with its own controller. The scene owns it, and the test only
    // borrows the reference.
    DialogueActionController& MakeController() {
        return engine::Object::Create("Dialogue Action").AddComponent<DialogueActionController>();
    }

    // The ads facade started on the bundled settings, its SDK ready.
    AdsSdk& ReadyAds() {
        // One folder per test: CTest runs these tests in parallel processes.
        const std::filesystem::path content = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "choices_test_content" /
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The folder may remain from an earlier run. Creating it again is no error, and the copy
        // below overwrites the old settings.
        std::filesystem::create_directories(content);
        std::filesystem::copy_file(std::filesystem::path(ORVO_SOURCE_DIR) / "content" / "sdk-settings.json",
                                   content / "sdk-settings.json", std::filesystem::copy_options::overwrite_existing);
        // The stream is a temporary, so the file is closed at the end of this statement and
        // complete before the root is switched to the folder.
        std::ofstream(content / "resources.json") << R"({"Sdk Settings": "sdk-settings.json"})";
        // Remembered before the switch so that the destructor can restore it; tests that follow in
        // this process would otherwise load from this folder.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(content);
        engine::AdMediation::Instance().SetShowSeconds(5);
        AdsSdk& ads = AdsSdk::AD();
        ads.Init([] {});
        // The SDK becomes ready over a few frames, not inside Init, so three frames of 0.1 s run
        // before the facade is returned.
        Frames(3, 0.1f);
        return ads;
    }

    // Filled by BuildMenu and not owned: the objects belong to the scene, and these pointers only
    // give tests a way in.
    engine::Object* root = nullptr;
    engine::StandardDialogueUI* standard = nullptr;
    ChoiceMenuPanel* menu = nullptr;

private:
    std::shared_ptr<const engine::DialogueDatabase> database_;
    std::filesystem::path previousRoot_ = engine::Resources::Root();
};

}  // namespace orvo::testing
