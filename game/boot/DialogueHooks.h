#pragma once
// The dialogue engine behind the screens that interrupt the story: the scene switch stops the
// conversation playing when it chooses the next screen, the pause menu's restart stops every
// conversation, and the pause arbitration pauses the dialogue while the game is frozen and unpauses it
// when the game runs again. Each of those declares a hook; this fills them for a run.
namespace engine {
class DialogueSystem;
}

namespace orvo {

class DialogueHooks {
public:
    // Fills LoadingPanel::stopConversation, GameSettingsHooks::stopAllConversations and
    // GameSettingsTool::pauseDialogue with `dialogue`, which must outlive the run.
    static void Install(engine::DialogueSystem& dialogue);
};

}  // namespace orvo
