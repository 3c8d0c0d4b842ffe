#pragma once
// The story's dialogue UIs, built under the scene controller's dialogue canvas.
//
// Each is the stock dialogue UI (engine/dialogue/StandardDialogueUI.h) with the story's parts:
//   <name>                          StandardDialogueUI, closed until a conversation opens it
//     "Subtitle Panel"              ChoiceSubtitlePanel: "Speaker" and "Line" texts, and the
//       "Continue" button             button whose tap continues past the line
//     "Response Menu"               ChoiceMenuPanel
//       "Buttons"                   the holder of the built choice buttons
//       "Response Button"           ordinary choice template
//       "Gem Button"                gem-cost template: the label, a "Price" text and a "gems" text
//       "Video Button"              rewarded-video template: the label and a "Video" icon with its text
//     "Guide Pointer"               the choice guide's pointer template (DialogueButtonGuide on the root)
// The three styles differ only in where the line sits: the subtitle UI at the bottom, the chat-app UI
// as a phone screen in the middle, the transparent chat UI higher up.
#include "engine/core/Object.h"
#include "engine/dialogue/StandardDialogueUI.h"

#include <string>

namespace orvo {

enum class DialogueUIStyle { Subtitle, ChatApp, ChatHyaline };

engine::StandardDialogueUI& BuildStoryDialogueUI(engine::Object& parent, const std::string& name, DialogueUIStyle style);

}  // namespace orvo
