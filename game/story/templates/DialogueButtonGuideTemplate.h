#pragma once
// The choice guide of a dialogue UI: its pointer template and the guide component, added to the UI's
// root while the dialogue UI is built (on a live object or on a template).
//
//   <dialogue UI root>                DialogueButtonGuide
//     "Guide Pointer" (inactive)      the pointer template: a hand image that takes no taps
//
// At its first frame the guide copies the pointer next to the button holder (under the holder's parent,
// so the pointer shows and hides with the menu) and keeps the copy hidden until a menu has waited.
// For the stock layout (engine::StandardDialogueUI::Build) the holder is the menu's "Buttons".
#include "engine/core/Object.h"
#include "game/story/dialogue/DialogueButtonGuide.h"

namespace orvo {

DialogueButtonGuide& AddDialogueButtonGuide(engine::Object& dialogueUiRoot, engine::Object& buttonHolder);

}  // namespace orvo
