#pragma once
// Makes one dialogue database the only one loaded in the dialogue engine. Episode playback calls it as
// an episode starts, the house when the player enters it and the cat scene as it initialises, each with
// the database its template holds.
// Main thread only. The dialogue engine is engine::DialogueManager::Shared().
#include "engine/dialogue/DialogueDatabase.h"

#include <memory>

namespace orvo {

class SetDialogueDatabase {
public:
    // Removes every loaded database, from the last loaded to the first, then loads `dialogueDatabase`
    // (a null database leaves none loaded).
    static void Set(std::shared_ptr<const engine::DialogueDatabase> dialogueDatabase);
};

// Points LocalizationManager's dialogue-language hook at the dialogue engine, so that applying a device
// language also sets the dialogue language code. Called once at start-up, before the language is applied.
void ConnectDialogueLanguage();

}  // namespace orvo
