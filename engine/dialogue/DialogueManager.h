#pragma once
// The dialogue engine's loaded databases and its language.
//
// Several databases may be loaded at once; together they act as one master database, searched in load
// order (the first database that has a conversation title or an actor id answers). The language is a
// dialogue language code ("fr"); an entry's text in it falls back to the entry's default text, so an
// empty code or one that no database translates shows the default texts.
//
// Main thread only. The game uses DialogueManager::Shared(); tests may make their own.
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/ui/UIEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DatabaseChange { Added, Removed };

// A conversation found across the loaded databases, with the database that holds it.
struct FoundConversation {
    std::shared_ptr<const DialogueDatabase> database;
    const Conversation* conversation = nullptr;

    explicit operator bool() const { return conversation != nullptr; }
};

class DialogueManager {
public:
    using DatabasePtr = std::shared_ptr<const DialogueDatabase>;

    DialogueManager() = default;
    DialogueManager(const DialogueManager&) = delete;
    DialogueManager& operator=(const DialogueManager&) = delete;

    // The process-wide dialogue engine.
    static DialogueManager& Shared();

    // ---- Loaded databases, in load order
    const std::vector<DatabasePtr>& Databases() const { return databases_; }
    bool IsLoaded(const DialogueDatabase& database) const;
    // Appends a database. A null pointer or a database that is already loaded changes nothing.
    void AddDatabase(DatabasePtr database);
    // Unloads that database (by identity); one that is not loaded changes nothing.
    void RemoveDatabase(const DialogueDatabase& database);
    // Unloads every database, the last loaded first.
    void RemoveAllDatabases();

    // ---- The master database: lookups across the loaded databases, in load order
    FoundConversation FindConversation(std::string_view title) const;
    const Actor* FindActor(int actorId) const;

    // ---- Language
    // The current dialogue language code; empty until one is set.
    const std::string& Language() const { return language_; }
    // Sets the code and tells the listeners when it differs from the current one.
    void SetLanguage(std::string_view languageCode);

    // ---- Texts of an entry in the current language (default text where a translation is missing)
    std::string_view Text(const DialogueEntry& entry) const;
    // The response button's text: the menu text, or the line's text when the entry has no menu text.
    std::string_view MenuText(const DialogueEntry& entry) const;

    // ---- Notifications
    // After the language code changes, with the new code.
    UIEvent<std::string_view> onLanguageChanged;
    // After each database is added or removed (RemoveAllDatabases tells one removal per database).
    UIEvent<DatabaseChange, const DialogueDatabase&> onDatabaseChanged;

private:
    std::vector<DatabasePtr> databases_;
    std::string language_;
};

}  // namespace engine
