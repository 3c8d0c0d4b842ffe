/*
 * Fills three static hooks with closures that hold the dialogue system by reference, so none of
 * them owns it and a second Install replaces the targets of the first.
 */
#include "game/boot/DialogueHooks.h"

#include "engine/dialogue/DialogueSystem.h"
#include "game/boot/scene/LoadingPanel.h"
#include "game/core/GameSettingsHooks.h"
#include "game/core/GameSettingsTool.h"

namespace orvo {

void DialogueHooks::Install(engine::DialogueSystem& dialogue) {
    LoadingPanel::stopConversation = [&dialogue] { dialogue.StopConversation(); };
    GameSettingsHooks::stopAllConversations = [&dialogue] { dialogue.StopAllConversations(); };
    GameSettingsTool::pauseDialogue = [&dialogue](bool paused) {
        if (paused) {
            dialogue.Pause();
        } else {
            dialogue.Unpause();
        }
    };
}

}  // namespace orvo
