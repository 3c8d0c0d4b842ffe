/*
 * Swaps the dialogue engine's loaded databases for a single one and forwards dialogue language
 * codes to the same engine.
 */
#include "game/core/boot/SetDialogueDatabase.h"

#include "engine/dialogue/DialogueManager.h"
#include "game/core/LocalizationManager.h"

#include <utility>

namespace orvo {

void SetDialogueDatabase::Set(std::shared_ptr<const engine::DialogueDatabase> dialogueDatabase) {
    engine::DialogueManager& dialogue = engine::DialogueManager::Shared();
    // Clearing comes first, since the add would otherwise join the databases already loaded.
    dialogue.RemoveAllDatabases();
    dialogue.AddDatabase(std::move(dialogueDatabase));
}

void ConnectDialogueLanguage() {
    Localization::LocalizationManager::setDialogueLanguage = [](std::string_view code) {
        engine::DialogueManager::Shared().SetLanguage(code);
    };
}

}  // namespace orvo
