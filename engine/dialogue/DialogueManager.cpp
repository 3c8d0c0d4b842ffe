/*
 * Keeps the loaded databases in a list and answers lookups by asking them in order until one has a
 * result. Changes to the list or the language are stored before the listeners are called, so a
 * listener that asks the manager sees the new state. Entry texts are resolved against the stored
 * language at the moment of the call.
 */
#include "engine/dialogue/DialogueManager.h"

#include <algorithm>

namespace engine {

DialogueManager& DialogueManager::Shared() {
    static DialogueManager shared;
    return shared;
}

// ---- Databases --------------------------------------------------------------------------------------

bool DialogueManager::IsLoaded(const DialogueDatabase& database) const {
    return std::any_of(databases_.begin(), databases_.end(),
                       [&database](const DatabasePtr& loaded) { return loaded.get() == &database; });
}

void DialogueManager::AddDatabase(DatabasePtr database) {
    // Loaded twice, a database would answer twice and need two removals to go.
    if (!database || IsLoaded(*database)) return;
    // The list gets a copy of the pointer; the parameter keeps its own share, so the database
    // outlives the call below even if a listener removes it.
    databases_.push_back(database);
    onDatabaseChanged.Invoke(DatabaseChange::Added, *database);
}

void DialogueManager::RemoveDatabase(const DialogueDatabase& database) {
    auto it = std::find_if(databases_.begin(), databases_.end(),
                           [&database](const DatabasePtr& loaded) { return loaded.get() == &database; });
    if (it == databases_.end()) return;
    // Keep the database alive while the listeners hear of its removal.
    const DatabasePtr removed = *it;
    databases_.erase(it);
    onDatabaseChanged.Invoke(DatabaseChange::Removed, *removed);
}

void DialogueManager::RemoveAllDatabases() {
    while (!databases_.empty()) RemoveDatabase(*databases_.back());
}

// ---- Master database --------------------------------------------------------------------------------

FoundConversation DialogueManager::FindConversation(std::string_view title) const {
    for (const DatabasePtr& database : databases_) {
        // The result shares ownership of the database, which keeps the conversation pointer valid
        // after an unload. FindActor returns a bare pointer without that protection.
        if (const Conversation* conversation = database->FindConversation(title)) return {database, conversation};
    }
    return {};
}

const Actor* DialogueManager::FindActor(int actorId) const {
    for (const DatabasePtr& database : databases_) {
        if (const Actor* actor = database->FindActor(actorId)) return actor;
    }
    return nullptr;
}

// ---- Language and texts -------------------------------------------------------------------------------

void DialogueManager::SetLanguage(std::string_view languageCode) {
    if (languageCode == language_) return;
    language_ = std::string(languageCode);
    // A listener may set the language again; the others still hear the code of this change.
    const std::string code = language_;
    onLanguageChanged.Invoke(code);
}

std::string_view DialogueManager::Text(const DialogueEntry& entry) const { return entry.text.In(language_); }

std::string_view DialogueManager::MenuText(const DialogueEntry& entry) const {
    // The menu text's own default comes before the line: with "fr" set, an untranslated menu text
    // "Yes" is shown even if the line has a French text.
    const std::string_view menu = entry.menuText.In(language_);
    return menu.empty() ? Text(entry) : menu;
}

}  // namespace engine
