/*
 * Replaces the loaded dialogue databases and switches the dialogue language, then looks at what
 * the shared DialogueManager holds, reports and says. Small databases are built from JSON text and
 * handed to SetDialogueDatabase, while a listener writes each addition and removal into a list
 * whose order is compared. The language test goes through LocalizationManager, which reaches the
 * dialogue engine by a hook that has to be connected first. The manager, the localiser and the
 * hook are shared by the process, so whatever a test sets must be undone.
 */
#include "game/core/boot/SetDialogueDatabase.h"

#include "engine/dialogue/DialogueManager.h"
#include "engine/i18n/Localizer.h"
#include "game/core/LocalizationManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::DatabaseChange;
using engine::DialogueDatabase;
using engine::DialogueManager;
using orvo::SetDialogueDatabase;

// The name also prefixes the conversation title, so "House" can be found as "House Ep01". Ids are
// the same in each database; the titles tell them apart. The name goes into the JSON unescaped, so
// it must not contain quotes or backslashes.
std::shared_ptr<const DialogueDatabase> MakeDatabase(const std::string& name) {
    return std::make_shared<const DialogueDatabase>(DialogueDatabase::FromText(
        R"({"name": ")" + name + R"(", "actors": [{"id": 1, "name": "Leo"}], "conversations": [
            {"id": 1, "title": ")" + name + R"( Ep01", "actor": 1, "conversant": 1, "entries": [
              {"id": 0, "text": {"default": "Hello", "fr": "Bonjour"}}]}]})",
        name + ".json"));
}

// The shared dialogue engine, emptied around each test, with its database changes recorded.
class SetDialogueDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        dialogue.RemoveAllDatabases();
        // Added after the clearing above, so removals of leftovers are not recorded.
        listener = dialogue.onDatabaseChanged.AddListener([this](DatabaseChange change, const DialogueDatabase& db) {
            changes.push_back((change == DatabaseChange::Added ? "+" : "-") + db.Name());
        });
    }
    void TearDown() override {
        // The callback captures this fixture and the manager outlives it, so it must be taken off
        // here.
        dialogue.onDatabaseChanged.RemoveListener(listener);
        dialogue.RemoveAllDatabases();
        dialogue.SetLanguage("");
        orvo::Localization::LocalizationManager::setDialogueLanguage = nullptr;
    }

    DialogueManager& dialogue = DialogueManager::Shared();
    engine::ListenerId listener = 0;
    std::vector<std::string> changes;
};

TEST_F(SetDialogueDatabaseTest, LeavesOnlyTheGivenDatabaseRemovingTheLoadedOnesLastFirst) {
    const auto house = MakeDatabase("House");
    const auto cat = MakeDatabase("Cat");
    const auto episode = MakeDatabase("Episode");
    dialogue.AddDatabase(house);
    dialogue.AddDatabase(cat);
    // Drops the entries for the two additions above, leaving the list to Set alone.
    changes.clear();

    SetDialogueDatabase::Set(episode);
    ASSERT_EQ(dialogue.Databases().size(), 1u);
    // Compares pointers: the manager holds the very object it was given.
    EXPECT_EQ(dialogue.Databases()[0], episode);
    // Cat was added after House, so it leaves first, and the new database arrives once both are
    // gone.
    EXPECT_EQ(changes, (std::vector<std::string>{"-Cat", "-House", "+Episode"}));
    EXPECT_FALSE(dialogue.FindConversation("House Ep01"));
    EXPECT_TRUE(dialogue.FindConversation("Episode Ep01"));

    // The same database again is unloaded and loaded anew; a template without one leaves none.
    changes.clear();
    SetDialogueDatabase::Set(episode);
    EXPECT_EQ(changes, (std::vector<std::string>{"-Episode", "+Episode"}));
    SetDialogueDatabase::Set(nullptr);
    EXPECT_TRUE(dialogue.Databases().empty());
}

TEST_F(SetDialogueDatabaseTest, ApplyingALanguageSetsTheDialogueCodeEvenWhenTheLocaliserLacksIt) {
    using orvo::Localization::LocalizationManager;
    // Connects the hook; the dialogue codes expected below depend on it.
    orvo::ConnectDialogueLanguage();
    // The localiser knows English alone, so a switch to French has nothing to select there.
    engine::Localizer::Shared().SetTerms(engine::TermDatabase::FromText(
        R"({"languages": [{"name": "English", "code": "en"}], "terms": {}})", "terms.json"));
    const auto episode = MakeDatabase("Episode");
    SetDialogueDatabase::Set(episode);
    const engine::DialogueEntry& line = dialogue.FindConversation("Episode Ep01").conversation->StartEntry();

    LocalizationManager::SetLanguage(engine::SystemLanguage::French);
    EXPECT_EQ(engine::Localizer::Shared().CurrentLanguage(), "English");
    EXPECT_EQ(dialogue.Language(), "fr");
    EXPECT_EQ(dialogue.Text(line), "Bonjour");

    // Japanese has no mapping and falls back to "en". The entry has no "en" text, so its default,
    // "Hello", is used.
    LocalizationManager::SetLanguage(engine::SystemLanguage::Japanese);
    EXPECT_EQ(dialogue.Language(), "en");
    EXPECT_EQ(dialogue.Text(line), "Hello");
    // TearDown does not clear the terms, so the test does it itself.
    engine::Localizer::Shared().SetTerms(engine::TermDatabase{});
}

}  // namespace
