/*
 * Turns a parsed JSON document into a DialogueDatabase and answers lookups by id and title on the
 * result. The loading functions lead to one Reader, which fills a local database in a fixed order:
 * name, actors, conversations with their entries, and last a check of the links. A failed check
 * throws ContentError out of the loader, so a caller gets a fully checked database or none.
 * Actors, conversations and entries sit in vectors in file order, and maps beside them hold
 * positions in those vectors, which the Find methods turn into pointers or nullptr.
 */
#include "engine/dialogue/DialogueDatabase.h"

#include <array>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

// Read in both directions: FieldTypeName goes from value to name, ReadFieldType from name to
// value. A new FieldType needs a row here, and its name also has to be added to the error text in
// ReadFieldType, which is written out by hand.
constexpr std::array<std::pair<FieldType, std::string_view>, 4> kFieldTypes{{
    {FieldType::Text, "Text"},
    {FieldType::Number, "Number"},
    {FieldType::Boolean, "Boolean"},
    {FieldType::Actor, "Actor"},
}};

// The member of a text object that holds the default text; every other member is a language code.
constexpr std::string_view kDefaultTextKey = "default";

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

// ---- Texts and fields ---------------------------------------------------------------------------------

std::string_view DialogueText::In(std::string_view languageCode) const {
    // Without a code there is nothing to search for. The view returned here or below points into
    // this object's strings, so it must not outlive the object or a change to its texts.
    if (languageCode.empty()) return defaultText;
    for (const auto& [code, text] : translations) {
        // The first pair with the code settles the answer, even when its text is empty: with the
        // single translation ("fr", "") a request for "fr" gives defaultText, not an empty line.
        if (code == languageCode) return text.empty() ? std::string_view(defaultText) : std::string_view(text);
    }
    return defaultText;
}

// A linear search, so of several fields with one title the earliest wins. The pointer refers to an
// element of the given vector and dangles once that vector is destroyed or reallocates.
const Field* Field::Lookup(const std::vector<Field>& fields, std::string_view title) {
    for (const Field& field : fields) {
        if (field.title == title) return &field;
    }
    return nullptr;
}

// A missing field and a field whose value is empty look the same here; use Lookup where the
// difference matters. The view borrows the field's own string.
std::string_view Field::LookupValue(const std::vector<Field>& fields, std::string_view title) {
    const Field* field = Lookup(fields, title);
    return field ? std::string_view(field->value) : std::string_view();
}

std::string_view FieldTypeName(FieldType type) {
    for (const auto& [value, name] : kFieldTypes) {
        if (value == type) return name;
    }
    // Reached for a value with no row in kFieldTypes, such as an enumerator added without one.
    return "Text";
}

// ---- Conversation ---------------------------------------------------------------------------------------

const DialogueEntry* Conversation::FindEntry(int entryId) const {
    // The index stores positions, not pointers, so it stays right while entries_ grows during
    // loading and when the whole conversation is moved into the database.
    auto it = entryIndex_.find(entryId);
    return it == entryIndex_.end() ? nullptr : &entries_[it->second];
}

// ---- Reading a file -------------------------------------------------------------------------------------

// Reads one file into a database; every fault names the file and the place in it.
class DialogueDatabase::Reader {
public:
    // Keeps a reference to the name, not a copy, so the string has to outlive the Reader. FromJson
    // meets this by using the Reader within a single expression.
    explicit Reader(const std::string& fileName) : fileName_(fileName) {}

    // The order of the steps matters. Conversations check their actor ids against the actors
    // already read, and links can be checked only when the last conversation is in place.
    DialogueDatabase Read(const json::Json& root) {
        if (!root.is_object()) Fail("", "expected an object with \"actors\" and \"conversations\"");
        DialogueDatabase db;
        // The file name is the fallback. A "name" that is missing or empty leaves it standing,
        // while one of another type is a fault.
        db.name_ = fileName_;
        if (auto name = root.find("name"); name != root.end()) {
            if (!name->is_string()) Fail("", "\"name\" must be a text");
            if (!name->get_ref<const std::string&>().empty()) db.name_ = name->get<std::string>();
        }
        ReadActors(RequireArray(root, "actors", ""), db);
        ReadConversations(RequireArray(root, "conversations", ""), db);
        CheckLinks(db);
        return db;
    }

private:
    // Being noreturn, it lets callers use an iterator or value straight after the check that
    // guards it, and lets ReadFieldType end without a return. An empty place leaves out the
    // "where: " prefix, as for faults of the root object.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw ContentError(fileName_, where.empty() ? what : where + ": " + what);
    }

    // An empty array passes, so a database may have no actors or no conversations. The reference
    // points into the caller's JSON document and is valid as long as that is.
    const json::Json& RequireArray(const json::Json& object, const char* member, const std::string& where) const {
        auto it = object.find(member);
        if (it == object.end() || !it->is_array()) Fail(where, std::string("needs a \"") + member + "\" array");
        return *it;
    }

    // Accepts integers from 0 to the largest int. A number written as 3.0 is a floating-point
    // value in JSON terms here and is refused, as is a negative one.
    int ToInt(const json::Json& value, const char* member, const std::string& where) const {
        const std::string what = std::string("\"") + member + "\" must be a whole number from 0 to " +
                                 std::to_string(std::numeric_limits<int>::max());
        if (!value.is_number_integer()) Fail(where, what);
        // Unsigned values are compared as 64-bit unsigned, because a very large one would not fit
        // the signed read below. With a 32-bit int, 2147483648 fails here, while -1 takes the
        // signed path and fails on n < 0.
        if (value.is_number_unsigned()) {
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                Fail(where, what);
            return static_cast<int>(value.get<std::uint64_t>());
        }
        const auto n = value.get<std::int64_t>();
        if (n < 0 || n > std::numeric_limits<int>::max()) Fail(where, what);
        return static_cast<int>(n);
    }

    int RequireInt(const json::Json& object, const char* member, const std::string& where) const {
        auto it = object.find(member);
        if (it == object.end()) Fail(where, std::string("needs \"") + member + "\"");
        return ToInt(*it, member, where);
    }

    // nullopt means the member is absent, which callers need to tell from a written 0. A member
    // that is present must be a valid number: an explicit null is a fault, not an absence.
    std::optional<int> OptionalInt(const json::Json& object, const char* member, const std::string& where) const {
        auto it = object.find(member);
        if (it == object.end()) return std::nullopt;
        return ToInt(*it, member, where);
    }

    // Absent and empty both come back as an empty string; a present member of another type is a
    // fault.
    std::string OptionalText(const json::Json& object, const char* member, const std::string& where) const {
        auto it = object.find(member);
        if (it == object.end()) return {};
        if (!it->is_string()) Fail(where, std::string("\"") + member + "\" must be a text");
        return it->get<std::string>();
    }

    // Builds on OptionalText, so a missing member and an empty one get the same message, while a
    // wrong type has already failed there with its own.
    std::string RequireName(const json::Json& object, const char* member, const std::string& where) const {
        std::string text = OptionalText(object, member, where);
        if (text.empty()) Fail(where, std::string("needs a non-empty \"") + member + "\"");
        return text;
    }

    bool OptionalBool(const json::Json& object, const char* member, const std::string& where) const {
        auto it = object.find(member);
        if (it == object.end()) return false;
        if (!it->is_boolean()) Fail(where, std::string("\"") + member + "\" must be true or false");
        return it->get<bool>();
    }

    // ---- actors

    void ReadActors(const json::Json& list, DialogueDatabase& db) const {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "actors[" + std::to_string(i) + "]";
            const json::Json& item = list[i];
            if (!item.is_object()) Fail(where, "expected an object");
            Actor actor;
            actor.id = RequireInt(item, "id", where);
            actor.name = RequireName(item, "name", where);
            actor.isPlayer = OptionalBool(item, "isPlayer", where);
            actor.displayName = ReadLocalized(item, "displayName", where);
            // Checked before the insert because emplace on a map keeps the old element on a
            // duplicate key without complaint; the second actor would then be stored but not be
            // found by id.
            if (db.actorIndex_.count(actor.id)) Fail(where, "actor id " + std::to_string(actor.id) + " is used twice");
            // The size before push_back is the position the actor is about to take: the first
            // actor is indexed at 0, the second at 1.
            db.actorIndex_.emplace(actor.id, db.actors_.size());
            db.actors_.push_back(std::move(actor));
        }
    }

    // Needs the finished actor list in db. The role goes into the message, so that "the conversant
    // 7 is not an actor" tells which member is wrong.
    void RequireActor(const DialogueDatabase& db, int actorId, const char* role, const std::string& where) const {
        if (db.FindActor(actorId)) return;
        Fail(where, std::string("the ") + role + " " + std::to_string(actorId) + " is not an actor of the database");
    }

    // ---- conversations

    void ReadConversations(const json::Json& list, DialogueDatabase& db) const {
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Faults are placed by index until the id and title are known; then the place is
            // rebuilt from them, for example as conversation 3 ('Intro'), which is easier to find
            // in the file.
            std::string where = "conversations[" + std::to_string(i) + "]";
            const json::Json& item = list[i];
            if (!item.is_object()) Fail(where, "expected an object");
            Conversation conversation;
            conversation.id = RequireInt(item, "id", where);
            conversation.title = RequireName(item, "title", where);
            where = "conversation " + std::to_string(conversation.id) + " (" + Quoted(conversation.title) + ")";
            // Ids and titles are separate keys for lookup, so each must be unique by itself.
            if (db.conversationIndex_.count(conversation.id)) Fail(where, "the conversation id is used twice");
            if (db.titleIndex_.count(conversation.title)) Fail(where, "the title is used twice");
            conversation.actorId = RequireInt(item, "actor", where);
            conversation.conversantId = RequireInt(item, "conversant", where);
            RequireActor(db, conversation.actorId, "actor", where);
            RequireActor(db, conversation.conversantId, "conversant", where);
            // The conversation's id and its two actors must be set by now, since entries and links
            // take them as defaults.
            ReadEntries(RequireArray(item, "entries", where), db, conversation, where);
            // Both indexes take the position the conversation gets from push_back. The move comes
            // last because it empties the title that the line before it copies.
            db.conversationIndex_.emplace(conversation.id, db.conversations_.size());
            db.titleIndex_.emplace(conversation.title, db.conversations_.size());
            db.conversations_.push_back(std::move(conversation));
        }
    }

    // Fills the entry list and its index together, in file order, so that each indexed position
    // matches its entry.
    void ReadEntries(const json::Json& list, const DialogueDatabase& db, Conversation& conversation,
                     const std::string& where) const {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + " entries[" + std::to_string(i) + "]";
            DialogueEntry entry = ReadEntry(list[i], db, conversation, at);
            if (conversation.entryIndex_.count(entry.id))
                Fail(at, "entry id " + std::to_string(entry.id) + " is used twice");
            conversation.entryIndex_.emplace(entry.id, conversation.entries_.size());
            conversation.entries_.push_back(std::move(entry));
        }
        // StartEntry dereferences the result of FindEntry without a check, so a loaded
        // conversation has to contain entry 0. An empty entry list fails here too.
        if (!conversation.FindEntry(Conversation::kStartEntryId)) Fail(where, "has no start entry (id 0)");
    }

    DialogueEntry ReadEntry(const json::Json& item, const DialogueDatabase& db, const Conversation& conversation,
                            const std::string& at) const {
        if (!item.is_object()) Fail(at, "expected an object");
        DialogueEntry entry;
        // Until this id is read, a fault can be placed only by index; afterwards the id is added
        // to the place.
        entry.id = RequireInt(item, "id", at);
        const std::string where = at + " (entry " + std::to_string(entry.id) + ")";
        // The start entry and most lines are between the conversation's own two actors.
        entry.actorId = OptionalInt(item, "actor", where).value_or(conversation.actorId);
        entry.conversantId = OptionalInt(item, "conversant", where).value_or(conversation.conversantId);
        // Checked after the defaults are applied, so an id the entry names itself is held to the
        // same rule as an inherited one.
        RequireActor(db, entry.actorId, "actor", where);
        RequireActor(db, entry.conversantId, "conversant", where);
        entry.text = ReadLocalized(item, "text", where);
        entry.menuText = ReadLocalized(item, "menuText", where);
        entry.sequence = OptionalText(item, "sequence", where);
        entry.isGroup = OptionalBool(item, "isGroup", where);
        // Stays unset when absent, so a response in slot 0 differs from one without a slot.
        entry.buttonPosition = OptionalInt(item, "buttonPosition", where);
        if (auto fields = item.find("fields"); fields != item.end()) entry.fields = ReadFields(*fields, where);
        if (auto links = item.find("links"); links != item.end())
            entry.links = ReadLinks(*links, conversation.id, where);
        return entry;
    }

    // A text is either a plain string (the default text) or {"default": ..., "<code>": ...}.
    DialogueText ReadLocalized(const json::Json& item, const char* member, const std::string& where) const {
        DialogueText result;
        auto it = item.find(member);
        // An absent member gives an empty text, which readers treat as a cue to fall back:
        // Actor::DisplayName to the name, MenuText to the line.
        if (it == item.end()) return result;
        if (it->is_string()) {
            result.defaultText = it->get<std::string>();
            return result;
        }
        const std::string what =
            std::string("\"") + member + "\" must be a text or an object of texts by language code";
        if (!it->is_object()) Fail(where, what);
        // The "default" member is not required. {"fr": "Oui"} gives one translation and an empty
        // default text, so other languages then show nothing.
        for (const auto& [code, text] : it->items()) {
            if (!text.is_string()) Fail(where, std::string("\"") + member + "\" " + Quoted(code) + " is not a text");
            if (code.empty()) Fail(where, std::string("\"") + member + "\" has an empty language code");
            if (code == kDefaultTextKey) {
                result.defaultText = text.get<std::string>();
            } else {
                result.translations.emplace_back(code, text.get<std::string>());
            }
        }
        return result;
    }

    // Titles may repeat: all the fields are kept, and lookups return the first.
    std::vector<Field> ReadFields(const json::Json& list, const std::string& where) const {
        if (!list.is_array()) Fail(where, "\"fields\" must be an array");
        std::vector<Field> fields;
        fields.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + " fields[" + std::to_string(i) + "]";
            const json::Json& item = list[i];
            if (!item.is_object()) Fail(at, "expected an object");
            Field field;
            field.title = RequireName(item, "title", at);
            field.type = ReadFieldType(item, at);
            // The value must be a JSON string even for a Number or Boolean field: "5" is accepted,
            // a bare 5 is a fault. Nothing here checks that the string suits the type, and a
            // missing value becomes empty.
            field.value = OptionalText(item, "value", at);
            fields.push_back(std::move(field));
        }
        return fields;
    }

    // A missing type means Text. Names must match exactly, so "number" is refused, and a type that
    // is not a string falls through to the same fault.
    FieldType ReadFieldType(const json::Json& item, const std::string& at) const {
        auto it = item.find("type");
        if (it == item.end()) return FieldType::Text;
        if (it->is_string()) {
            for (const auto& [type, name] : kFieldTypes) {
                if (it->get_ref<const std::string&>() == name) return type;
            }
        }
        Fail(at, "\"type\" must be one of \"Text\", \"Number\", \"Boolean\", \"Actor\"");
    }

    // Checks the form of the links but not where they lead, as the target may not have been read
    // yet; CheckLinks does that at the end.
    std::vector<Link> ReadLinks(const json::Json& list, int ownConversation, const std::string& where) const {
        if (!list.is_array()) Fail(where, "\"links\" must be an array");
        std::vector<Link> links;
        links.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + " links[" + std::to_string(i) + "]";
            const json::Json& item = list[i];
            if (!item.is_object())
                Fail(at, "expected an object {\"entry\": id} or {\"conversation\": id, \"entry\": id}");
            Link link;
            // {"entry": 4} inside conversation 2 becomes the link (2, 4).
            link.conversationId = OptionalInt(item, "conversation", at).value_or(ownConversation);
            link.entryId = RequireInt(item, "entry", at);
            links.push_back(link);
        }
        return links;
    }

    // Links may point forward and across conversations, so they are checked once everything is read.
    void CheckLinks(const DialogueDatabase& db) const {
        for (const Conversation& conversation : db.conversations_) {
            for (const DialogueEntry& entry : conversation.entries_) {
                for (std::size_t i = 0; i < entry.links.size(); ++i) {
                    const Link& link = entry.links[i];
                    // Uses the same lookup as callers do later, so a link that passes here
                    // resolves for them too. The place text is built only for a link that fails.
                    if (db.FindEntry(link)) continue;
                    const std::string where = "conversation " + std::to_string(conversation.id) + " (" +
                                              Quoted(conversation.title) + ") entry " + std::to_string(entry.id) +
                                              " links[" + std::to_string(i) + "]";
                    // Tells the two causes apart: a link to (9, 1) blames conversation 9 if there
                    // is none, and otherwise its missing entry 1.
                    if (!db.FindConversation(link.conversationId))
                        Fail(where, "leads to conversation " + std::to_string(link.conversationId) +
                                        ", which does not exist");
                    Fail(where, "leads to entry " + std::to_string(link.entryId) + " of conversation " +
                                    std::to_string(link.conversationId) + ", which does not exist");
                }
            }
        }
    }

    const std::string& fileName_;
};

// ---- DialogueDatabase -------------------------------------------------------------------------------------

DialogueDatabase DialogueDatabase::FromResource(const json::Json& root, const ResourceFile& file) {
    return FromJson(root, file.Name());
}

// FromResource and FromText both end here, so all three ways of loading apply the same checks.
DialogueDatabase DialogueDatabase::FromJson(const json::Json& root, const std::string& fileName) {
    return Reader(fileName).Read(root);
}

DialogueDatabase DialogueDatabase::FromText(const std::string& text, const std::string& fileName) {
    // ParseText reports every fault of the text itself (syntax, numbers out of range) as a ContentError.
    return FromJson(Resources::ParseText(text, fileName), fileName);
}

// The pointer refers to an element inside this database, so whoever keeps it must also keep the
// database alive. The same holds for the lookups below.
const Actor* DialogueDatabase::FindActor(int actorId) const {
    auto it = actorIndex_.find(actorId);
    return it == actorIndex_.end() ? nullptr : &actors_[it->second];
}

const Conversation* DialogueDatabase::FindConversation(int conversationId) const {
    auto it = conversationIndex_.find(conversationId);
    return it == conversationIndex_.end() ? nullptr : &conversations_[it->second];
}

// The map's transparent comparison lets the view be looked up without building a string from it.
// The match is exact, including case.
const Conversation* DialogueDatabase::FindConversation(std::string_view title) const {
    auto it = titleIndex_.find(title);
    return it == titleIndex_.end() ? nullptr : &conversations_[it->second];
}

// nullptr covers both an unknown conversation and an unknown entry in a known one.
const DialogueEntry* DialogueDatabase::FindEntry(const Link& link) const {
    const Conversation* conversation = FindConversation(link.conversationId);
    return conversation ? conversation->FindEntry(link.entryId) : nullptr;
}

}  // namespace engine
