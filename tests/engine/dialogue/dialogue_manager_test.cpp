/*
 * Checks how a dialogue manager loads and unloads databases, searches them and picks texts by
 * language. The tests run on small JSON databases built in memory, and a fixture listener turns
 * each change into a short string such as "+A" or "-A", so one expected vector checks both what
 * happened and in which order. Databases are compared by identity, so two built from the same text
 * count as different. Two of the three share a title and an actor id, which makes the search order
 * visible. The language tests add listeners of their own, one of which sets the language again
 * during a notification.
 */
#include "engine/dialogue/DialogueManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::DatabaseChange;
using engine::DialogueDatabase;
using engine::DialogueManager;

// A database named `name` with one actor `actorId` and one conversation `title` whose line is
// "<name> line" (French "<name> ligne", no German) and whose response has a menu text in French only.
std::shared_ptr<const DialogueDatabase> MakeDatabase(const std::string& name, const std::string& title, int actorId) {
    const std::string id = std::to_string(actorId);
    // The raw string pieces close and reopen around each value, so the JSON keeps its own quotes.
    // An entry's text may be a plain string, which acts as the default, or an object keyed by
    // language code. Entry 1 has no default menu text, so outside French its menu text has to come
    // from "Answer".
    const std::string text = R"({"name": ")" + name + R"(", "actors": [{"id": )" + id + R"(, "name": ")" + name +
                             R"( actor"}], "conversations": [{"id": 1, "title": ")" + title + R"(", "actor": )" + id +
                             R"(, "conversant": )" + id + R"(, "entries": [
        {"id": 0, "text": {"default": ")" + name + R"( line", "fr": ")" + name + R"( ligne", "de": ""},
         "links": [{"entry": 1}]},
        {"id": 1, "text": "Answer", "menuText": {"fr": "Réponse"}}]}]})";
    return std::make_shared<const DialogueDatabase>(DialogueDatabase::FromText(text, name + ".json"));
}

class DialogueManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Adds and removals go into one list, so their relative order can be checked too.
        // Registering here, before a test body runs, means the first "+" is not missed.
        manager.onDatabaseChanged.AddListener([this](DatabaseChange change, const DialogueDatabase& db) {
            changes.push_back((change == DatabaseChange::Added ? "+" : "-") + db.Name());
        });
    }
    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (const auto& db : manager.Databases()) names.push_back(db->Name());
        return names;
    }

    DialogueManager manager;
    std::vector<std::string> changes;
    std::shared_ptr<const DialogueDatabase> a = MakeDatabase("A", "Shared title", 1);
    std::shared_ptr<const DialogueDatabase> b = MakeDatabase("B", "Shared title", 1);
    std::shared_ptr<const DialogueDatabase> c = MakeDatabase("C", "Only in C", 2);
};

TEST_F(DialogueManagerTest, RemovingAllUnloadsTheLastLoadedFirst) {
    manager.AddDatabase(a);
    manager.AddDatabase(b);
    manager.AddDatabase(c);
    manager.RemoveAllDatabases();
    EXPECT_TRUE(manager.Databases().empty());
    EXPECT_EQ(changes, (std::vector<std::string>{"+A", "+B", "+C", "-C", "-B", "-A"}));
}

TEST_F(DialogueManagerTest, AddAndRemoveByIdentityIgnoreNullRepeatsAndStrangers) {
    manager.AddDatabase(a);
    manager.AddDatabase(nullptr);
    manager.AddDatabase(a);
    manager.AddDatabase(b);
    manager.RemoveDatabase(*c);
    // Another object with the same contents is not the loaded database.
    manager.RemoveDatabase(*MakeDatabase("A", "Shared title", 1));
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"A", "B"}));
    manager.RemoveDatabase(*a);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"B"}));
    EXPECT_FALSE(manager.IsLoaded(*a));
    // Seven calls leave three notifications: the null, the repeat and the two removals of
    // databases that are not loaded must pass silently.
    EXPECT_EQ(changes, (std::vector<std::string>{"+A", "+B", "-A"}));
}

TEST_F(DialogueManagerTest, LookupsSearchTheLoadedDatabasesInLoadOrder) {
    // B goes in before A, so a search that went by name instead of load order would return A and
    // fail below.
    manager.AddDatabase(b);
    manager.AddDatabase(a);
    manager.AddDatabase(c);
    const engine::FoundConversation shared = manager.FindConversation("Shared title");
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared.database, b);
    EXPECT_EQ(shared.conversation, b->FindConversation("Shared title"));
    EXPECT_EQ(manager.FindConversation("Only in C").database, c);
    EXPECT_FALSE(manager.FindConversation("Nowhere"));
    EXPECT_EQ(manager.FindActor(1), b->FindActor(1));
    EXPECT_EQ(manager.FindActor(2), c->FindActor(2));
    EXPECT_EQ(manager.FindActor(3), nullptr);

    // A conversation found keeps its database alive after it is unloaded.
    manager.RemoveAllDatabases();
    // Drops the test's own reference after the manager has dropped its one. Only shared.database
    // is left to hold B; without this reset the next check would pass even if the result kept
    // nothing alive.
    b.reset();
    EXPECT_EQ(shared.conversation->title, "Shared title");
}

TEST_F(DialogueManagerTest, TextsFollowTheLanguageCodeWithTheDefaultAsFallback) {
    std::vector<std::string> heard;
    manager.onLanguageChanged.AddListener([&heard](std::string_view code) { heard.emplace_back(code); });
    const engine::Conversation& conversation = *a->FindConversation("Shared title");
    const engine::DialogueEntry& line = conversation.StartEntry();
    const engine::DialogueEntry& answer = *conversation.FindEntry(1);

    struct Case {
        const char* code;
        const char* text;
        const char* menu;
    };
    const Case cases[] = {
        {"", "A line", "Answer"},         // nothing set yet: default texts
        {"fr", "A ligne", "Réponse"},     // translated
        {"de", "A line", "Answer"},       // an empty translation falls back
        {"it", "A line", "Answer"},       // an untranslated language falls back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The first case sets "", which is already the language, so it raises nothing and the list
        // of heard codes starts with "fr".
        manager.SetLanguage(c.code);
        EXPECT_EQ(manager.Language(), c.code);
        EXPECT_EQ(manager.Text(line), c.text);
        EXPECT_EQ(manager.MenuText(answer), c.menu);  // no menu text: the line's text
    }
    manager.SetLanguage("it");  // no change, no notification
    EXPECT_EQ(heard, (std::vector<std::string>{"fr", "de", "it"}));
}

TEST_F(DialogueManagerTest, EveryListenerHearsTheCodeOfItsChangeWhenOneSetsTheLanguageAgain) {
    std::vector<std::string> heard;
    manager.onLanguageChanged.AddListener([this](std::string_view code) {
        if (code == "fr") manager.SetLanguage("a-much-longer-code-than-fr-to-force-a-new-buffer");
    });
    manager.onLanguageChanged.AddListener([&heard](std::string_view code) { heard.emplace_back(code); });
    // The first listener answers "fr" by setting the long code, and that nested change reaches
    // both listeners before the outer one goes on. So the second listener hears the long code
    // first and "fr" after it. The "fr" must still be readable then, although the manager's
    // language has been replaced by a longer string in between.
    manager.SetLanguage("fr");
    EXPECT_EQ(heard, (std::vector<std::string>{"a-much-longer-code-than-fr-to-force-a-new-buffer", "fr"}));
}

}  // namespace
