// A dialogue database file of any bytes: the loader either builds a database or refuses it with a
// ContentError. A loaded database is then walked as the dialogue engine would: every link followed, every
// field looked up, every text read in every language it names. Anything else escaping is a bug.
#include "engine/dialogue/DialogueManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<const engine::DialogueDatabase> db;
    try {
        db = std::make_shared<const engine::DialogueDatabase>(
            engine::DialogueDatabase::FromText(text, "dialogue/fuzz.json"));
    } catch (const engine::ContentError&) {
        return 0;
    }
    engine::DialogueManager manager;
    manager.AddDatabase(db);
    for (const engine::Conversation& conversation : db->Conversations()) {
        (void)manager.FindConversation(conversation.title);
        (void)conversation.StartEntry();
        for (const engine::DialogueEntry& entry : conversation.Entries()) {
            (void)manager.FindActor(entry.actorId)->name;
            (void)manager.FindActor(entry.conversantId)->name;
            for (const engine::Link& link : entry.links) (void)db->FindEntry(link)->id;
            for (const engine::Field& field : entry.fields) (void)entry.FindField(field.title)->value;
            for (const auto& [code, translation] : entry.text.translations) {
                manager.SetLanguage(code);
                (void)manager.Text(entry);
                (void)manager.MenuText(entry);
            }
        }
    }
    manager.RemoveAllDatabases();
    return 0;
}
