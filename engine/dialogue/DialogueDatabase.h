#pragma once
// A branching-dialogue database: actors, and conversations made of entries joined by links.
//
// Each entry is one node of a conversation: a line that an actor says to a conversant, or, when its
// actor is a player, a response the player may choose. The entries an entry links to, in link order, are
// what follows it; when they are player responses they make up a response menu. Entries carry ordered
// custom fields ("Gem", "RV", "Favorability") that the game reads by title, and a sequence text that the
// sequencer runs while the line shows. Entry 0 of a conversation is its start entry: a conversation
// played "from the beginning" starts there.
//
// A database is loaded from a content file (format in content/README.md) and is immutable afterwards;
// templates hold it as std::shared_ptr<const DialogueDatabase> and hand that to the DialogueManager:
//     auto db = std::make_shared<const DialogueDatabase>(Resources::Load<DialogueDatabase>("Dialogue/Tessaron"));
// Any fault in the file is a ContentError naming the file and what is wrong.
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/storage/Json.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// ---- Texts ------------------------------------------------------------------------------------------

// A text with its translations by dialogue language code ("fr", "de").
struct DialogueText {
    std::string defaultText;
    std::vector<std::pair<std::string, std::string>> translations;  // (code, text), in file order

    // The text in that language; the default text when the code is empty or has no (or an empty) text.
    std::string_view In(std::string_view languageCode) const;
};

// ---- Custom fields ----------------------------------------------------------------------------------

// What a field's value text stands for. Values are kept as written: readers parse them as they need
// (a "Gem" price that does not parse simply means no price).
enum class FieldType { Text, Number, Boolean, Actor };

struct Field {
    std::string title;  // compared exactly, case-sensitively
    FieldType type = FieldType::Text;
    std::string value;

    // The first field of that title, or nullptr.
    static const Field* Lookup(const std::vector<Field>& fields, std::string_view title);
    // The value of the first field of that title; empty when there is none.
    static std::string_view LookupValue(const std::vector<Field>& fields, std::string_view title);
};

// The name of a field type as the content file writes it ("Text", "Number", "Boolean", "Actor").
std::string_view FieldTypeName(FieldType type);

// ---- Actors, entries, conversations -------------------------------------------------------------------

struct Actor {
    int id = 0;
    std::string name;       // the name the game knows the actor by ("Leo"); favourability counts by it
    bool isPlayer = false;  // entries spoken by a player actor are responses the player chooses
    DialogueText displayName;  // the name players read, by language; empty: `name`

    // The display name in that language, else its default text, else `name`.
    std::string_view DisplayName(std::string_view languageCode) const {
        const std::string_view shown = displayName.In(languageCode);
        return shown.empty() ? std::string_view(name) : shown;
    }
};

// Where a link leads: an entry of this or another conversation of the same database.
struct Link {
    int conversationId = 0;
    int entryId = 0;
};

struct DialogueEntry {
    int id = 0;
    int actorId = 0;      // who speaks (a player actor: a response)
    int conversantId = 0;  // who is spoken to
    DialogueText text;      // the line as subtitles show it
    DialogueText menuText;  // the response's button text; empty means the line's text
    std::string sequence;    // sequencer commands run while the line shows ("SetTimelineActor(A, Leo)")
    std::vector<Field> fields;  // in file order; first match wins a lookup
    std::vector<Link> links;    // what follows, in file order
    bool isGroup = false;       // a pass-through node: never shown, its links are followed at once
    // A response with an explicit slot in the menu's fixed buttons, instead of a built button.
    std::optional<int> buttonPosition;

    const Field* FindField(std::string_view title) const { return Field::Lookup(fields, title); }
};

class Conversation {
public:
    // The start entry's id.
    static constexpr int kStartEntryId = 0;

    int id = 0;
    std::string title;  // the name conversations are started by ("Tessaron Ep01"), unique in a database
    int actorId = 0;
    int conversantId = 0;

    // Entries in file order.
    const std::vector<DialogueEntry>& Entries() const { return entries_; }
    const DialogueEntry* FindEntry(int entryId) const;
    const DialogueEntry& StartEntry() const { return *FindEntry(kStartEntryId); }

private:
    friend class DialogueDatabase;

    std::vector<DialogueEntry> entries_;
    std::map<int, std::size_t> entryIndex_;  // entry id -> position in entries_
};

// ---- The database -----------------------------------------------------------------------------------

class DialogueDatabase {
public:
    // No actors and no conversations.
    DialogueDatabase() = default;

    // ---- Loading (ContentError naming the file for any fault)
    static DialogueDatabase FromResource(const json::Json& root, const ResourceFile& file);
    static DialogueDatabase FromJson(const json::Json& root, const std::string& fileName);
    // Parses and loads a whole file's text (the fuzz target and tests feed texts directly).
    static DialogueDatabase FromText(const std::string& text, const std::string& fileName);

    // The database's name (the file's "name", else the file name), for messages.
    const std::string& Name() const { return name_; }

    // ---- Actors, in file order
    const std::vector<Actor>& Actors() const { return actors_; }
    const Actor* FindActor(int actorId) const;

    // ---- Conversations, in file order
    const std::vector<Conversation>& Conversations() const { return conversations_; }
    const Conversation* FindConversation(int conversationId) const;
    const Conversation* FindConversation(std::string_view title) const;
    // The entry a link leads to, or nullptr.
    const DialogueEntry* FindEntry(const Link& link) const;

private:
    class Reader;

    std::string name_;
    std::vector<Actor> actors_;
    std::vector<Conversation> conversations_;
    std::map<int, std::size_t> actorIndex_;
    std::map<int, std::size_t> conversationIndex_;
    std::map<std::string, std::size_t, std::less<>> titleIndex_;
};

}  // namespace engine
