/*
 * Checks how a dialogue database is loaded and searched, first on the bundled Tessaron content and
 * then on small texts written here. Loading turns JSON into actors, conversations and entries,
 * fills in defaults and rejects broken references. Lookups then go by id, by title or by following
 * a link, and give null where nothing matches. The last test feeds in one faulty text after
 * another and expects a ContentError that carries the file name and the fault.
 */
#include "engine/dialogue/DialogueDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::ContentError;
using engine::DialogueDatabase;
using engine::DialogueEntry;
using engine::Field;
using engine::FieldType;

// No file of this name is opened. FromText gets it along with the text and uses it in errors and
// as the database name when the text has none.
constexpr const char* kFile = "dialogue/test.json";

// Reads the real content from the source tree, so the sample test has to follow when that
// conversation is edited.
DialogueDatabase LoadSample() {
    engine::ResourceFile file(std::filesystem::path(ORVO_SOURCE_DIR) / "content", "dialogue/Tessaron.json");
    return DialogueDatabase::FromResource(file.ReadJson(file.Name()), file);
}

// Keeps order and repeats, so a comparison shows both the sequence of the fields and any duplicate
// titles.
std::vector<std::string> Titles(const std::vector<Field>& fields) {
    std::vector<std::string> titles;
    for (const Field& field : fields) titles.push_back(field.title);
    return titles;
}

TEST(DialogueDatabaseSample, HoldsTheFirstEpisodeConversationWithItsMenuAndFields) {
    const DialogueDatabase db = LoadSample();
    EXPECT_EQ(db.Name(), "Tessaron");
    // A lower bound, so the content can gain actors without breaking the test.
    ASSERT_GE(db.Actors().size(), 2u);
    EXPECT_TRUE(db.FindActor(1)->isPlayer);
    EXPECT_EQ(db.FindActor(2)->name, "Leo");

    const engine::Conversation* ep01 = db.FindConversation("Tessaron Ep01");
    ASSERT_NE(ep01, nullptr);
    // Finding by title and by id must lead to the same object, not to equal copies.
    EXPECT_EQ(db.FindConversation(ep01->id), ep01);
    EXPECT_EQ(ep01->StartEntry().id, 0);

    // The line before the menu links to the two responses in order; both are the player's.
    const DialogueEntry* question = ep01->FindEntry(2);
    ASSERT_NE(question, nullptr);
    // Stops the test on a mismatch, because links[1] is indexed further down.
    ASSERT_EQ(question->links.size(), 2u);
    for (const engine::Link& link : question->links) {
        const DialogueEntry* response = db.FindEntry(link);
        ASSERT_NE(response, nullptr);
        EXPECT_TRUE(db.FindActor(response->actorId)->isPlayer);
    }
    const DialogueEntry* paid = db.FindEntry(question->links[1]);
    EXPECT_EQ(Titles(paid->fields), (std::vector<std::string>{"Gem", "RV"}));
    EXPECT_EQ(paid->FindField("Gem")->type, FieldType::Number);
    // Values stay text whatever the field's type: a Number field answers "15", and turning it into
    // a number is left to the caller.
    EXPECT_EQ(Field::LookupValue(paid->fields, "Gem"), "15");
    EXPECT_EQ(Field::LookupValue(question->fields, "Favorability"), "2");
    EXPECT_EQ(question->text.In("fr"), "Le conseil se réunit dans cinq minutes. Vous êtes prête ?");
    EXPECT_EQ(ep01->FindEntry(1)->sequence, "SetTimelineActor(ActorHolder, Leo)");
}

// Entry 4 sits at index 1, so a mix-up of id and position shows. It repeats a field title and
// leaves out its conversant; the start entry leaves out both speakers. One link stays in the
// conversation by naming only an entry, the other crosses to conversation 8.
constexpr const char* kTwoConversations = R"({
  "actors": [{"id": 1, "name": "Heroine", "isPlayer": true}, {"id": 2, "name": "Leo"}, {"id": 3, "name": "Mara"}],
  "conversations": [
    {"id": 7, "title": "First", "actor": 1, "conversant": 2, "entries": [
      {"id": 0, "links": [{"entry": 4}, {"conversation": 8, "entry": 1}]},
      {"id": 4, "actor": 3, "isGroup": true, "buttonPosition": 2,
       "text": "Default only",
       "fields": [{"title": "Favorability", "value": "x"}, {"title": "favorability", "value": "3"},
                  {"title": "Favorability", "type": "Actor", "value": "3"}, {"title": "Gem", "value": ""}]}
    ]},
    {"id": 8, "title": "Second", "actor": 2, "conversant": 1, "entries": [
      {"id": 0}, {"id": 1, "text": {"fr": "Seulement en français"}}
    ]}
  ]
})";

TEST(DialogueDatabaseLoading, KeepsFieldOrderFirstTitleWinsAndActorsDefaultToTheConversation) {
    const DialogueDatabase db = DialogueDatabase::FromText(kTwoConversations, kFile);
    EXPECT_EQ(db.Name(), kFile);  // no "name": the file names it
    const engine::Conversation& first = *db.FindConversation(7);
    EXPECT_EQ(first.Entries()[1].id, 4);

    const DialogueEntry& entry = *first.FindEntry(4);
    EXPECT_EQ(Titles(entry.fields), (std::vector<std::string>{"Favorability", "favorability", "Favorability", "Gem"}));
    // The first field of the exact title answers, even though its value is no actor id; titles are
    // case-sensitive; a field of an empty value is still there.
    EXPECT_EQ(entry.FindField("Favorability"), &entry.fields[0]);
    // The matching field gives no type and so becomes Text. The later one of the same title, typed
    // Actor, is kept in the list but never answers a lookup by title.
    EXPECT_EQ(entry.FindField("Favorability")->type, FieldType::Text);
    EXPECT_EQ(Field::LookupValue(entry.fields, "favorability"), "3");
    ASSERT_NE(entry.FindField("Gem"), nullptr);
    EXPECT_EQ(entry.FindField("RV"), nullptr);
    // Looking up a title that is not there gives an empty text instead of failing. FindField is
    // the way to tell a missing field from an empty one.
    EXPECT_EQ(Field::LookupValue(entry.fields, "RV"), "");

    // The entry's own actor 3 overrides the conversation's actor 1. The conversant is not given,
    // so 2 is taken over from conversation 7.
    EXPECT_EQ(entry.actorId, 3);
    EXPECT_EQ(entry.conversantId, 2);  // from the conversation
    EXPECT_TRUE(entry.isGroup);
    EXPECT_EQ(entry.buttonPosition, 2);
    EXPECT_EQ(first.StartEntry().actorId, 1);

    const engine::Link across = first.StartEntry().links[1];
    EXPECT_EQ(db.FindEntry(across), db.FindConversation("Second")->FindEntry(1));
    // Entry ids count per conversation: entry 1 exists in conversation 8 but not in 7.
    EXPECT_EQ(db.FindEntry({7, 1}), nullptr);
    EXPECT_EQ(db.FindConversation("second"), nullptr);
}

TEST(DialogueDatabaseLoading, TextFallsBackToTheDefaultWhereATranslationIsMissingOrEmpty) {
    // "de" is present but empty and "it" is absent; both give the default text.
    engine::DialogueText text{"Hello", {{"fr", "Bonjour"}, {"de", ""}}};
    EXPECT_EQ(text.In("fr"), "Bonjour");
    EXPECT_EQ(text.In("de"), "Hello");
    EXPECT_EQ(text.In("it"), "Hello");
    EXPECT_EQ(text.In(""), "Hello");
    const engine::DialogueText frenchOnly{"", {{"fr", "Seulement"}}};
    // The fallback goes to the default only. An empty default stays empty and does not borrow
    // another language's text.
    EXPECT_EQ(frenchOnly.In("en"), "");
}

// Every fault stops the load with an error that names the file and says what is wrong.
TEST(DialogueDatabaseLoading, RefusesFaultyFilesNamingTheFileAndTheFault) {
    // Wraps entries of conversation 1 (actors 1 and 2) into a whole file.
    auto withEntries = [](const std::string& entries) {
        // The actors and the conversation around the entries are valid, so an error can only come
        // from the entries passed in. Entries may use actors 1 and 2.
        return R"({"actors": [{"id": 1, "name": "A"}, {"id": 2, "name": "B"}], "conversations": [
                  {"id": 1, "title": "T", "actor": 1, "conversant": 2, "entries": [)" + entries + "]}]}";
    };
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    // Each fault is a part of the expected message, long enough to show the place as well:
    // "actors[1]" counts from zero and means the second actor. 4294967296 is 2 to the power 32 and
    // would wrap to 0 in a 32-bit int, so it must be refused before it is narrowed.
    const Case cases[] = {
        {"not JSON", "{\"actors\": [", "does not parse"},
        {"huge number", R"({"actors": [{"id": 1e999}]})", "does not parse"},
        {"not an object", "[]", "expected an object"},
        {"no conversations", R"({"actors": []})", "needs a \"conversations\" array"},
        {"duplicate actor",
         R"({"actors": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}], "conversations": []})",
         "actors[1]: actor id 1 is used twice"},
        {"actor without name", R"({"actors": [{"id": 1}], "conversations": []})", "needs a non-empty \"name\""},
        {"negative id", R"({"actors": [{"id": -1, "name": "A"}], "conversations": []})", "whole number"},
        {"id beyond int", R"({"actors": [{"id": 4294967296, "name": "A"}], "conversations": []})", "whole number"},
        {"duplicate conversation id",
         R"({"actors": [{"id": 1, "name": "A"}], "conversations": [
            {"id": 1, "title": "T", "actor": 1, "conversant": 1, "entries": [{"id": 0}]},
            {"id": 1, "title": "U", "actor": 1, "conversant": 1, "entries": [{"id": 0}]}]})",
         "conversation 1 ('U'): the conversation id is used twice"},
        {"duplicate title",
         R"({"actors": [{"id": 1, "name": "A"}], "conversations": [
            {"id": 1, "title": "T", "actor": 1, "conversant": 1, "entries": [{"id": 0}]},
            {"id": 2, "title": "T", "actor": 1, "conversant": 1, "entries": [{"id": 0}]}]})",
         "conversation 2 ('T'): the title is used twice"},
        {"conversant missing",
         R"({"actors": [{"id": 1, "name": "A"}], "conversations": [
            {"id": 1, "title": "T", "actor": 1, "conversant": 9, "entries": [{"id": 0}]}]})",
         "the conversant 9 is not an actor of the database"},
        {"no start entry", withEntries(R"({"id": 1})"), "has no start entry (id 0)"},
        {"duplicate entry", withEntries(R"({"id": 0}, {"id": 0})"), "entry id 0 is used twice"},
        {"entry actor missing", withEntries(R"({"id": 0, "actor": 5})"), "(entry 0): the actor 5 is not an actor"},
        {"link to missing entry", withEntries(R"({"id": 0, "links": [{"entry": 3}]})"),
         "entry 0 links[0]: leads to entry 3 of conversation 1, which does not exist"},
        {"link to missing conversation", withEntries(R"({"id": 0, "links": [{"conversation": 4, "entry": 0}]})"),
         "entry 0 links[0]: leads to conversation 4, which does not exist"},
        {"link without entry", withEntries(R"({"id": 0, "links": [{"conversation": 1}]})"), "needs \"entry\""},
        {"unknown field type", withEntries(R"({"id": 0, "fields": [{"title": "Gem", "type": "Int"}]})"),
         "\"type\" must be one of"},
        {"field without title", withEntries(R"({"id": 0, "fields": [{"value": "1"}]})"), "needs a non-empty \"title\""},
        {"field value not text", withEntries(R"({"id": 0, "fields": [{"title": "Gem", "value": 15}]})"),
         "\"value\" must be a text"},
        {"translation not text", withEntries(R"({"id": 0, "text": {"fr": 3}})"), "\"text\" 'fr' is not a text"},
        {"menu text wrong type", withEntries(R"({"id": 0, "menuText": ["a"]})"), "\"menuText\" must be a text or"},
        {"group not boolean", withEntries(R"({"id": 0, "isGroup": 1})"), "\"isGroup\" must be true or false"},
    };
    for (const Case& c : cases) {
        // Adds the case name to a failure, since all cases share the same checks.
        SCOPED_TRACE(c.name);
        try {
            (void)DialogueDatabase::FromText(c.text, kFile);
            // Reached only when the faulty text loads without throwing. It records the failure and
            // lets the remaining cases run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), kFile);
            // The message may hold more than the fault, so this looks for a part and prints the
            // whole text on a mismatch. The file name above must match exactly.
            EXPECT_NE(e.Fault().find(c.fault), std::string::npos) << e.Fault();
        }
    }
}

}  // namespace
