/*
 * Turns button kinds into their text names and empties the hub's static fields, which otherwise
 * keep their listeners for the life of the process.
 */
#include "game/story/DialogueAction.h"

namespace orvo {

std::string_view DialogueButtonTypeName(DialogueButtonType type) {
    switch (type) {
        case DialogueButtonType::OrdinaryButton: return "OrdinaryButton";
        case DialogueButtonType::GemButton: return "GemButton";
        case DialogueButtonType::RVButton: return "RVButton";
    }
    // Reached only by a value outside the enum.
    return "";
}

// A field added to the hub needs a line here too.
void DialogueAction::Reset() {
    clickGemButton.Clear();
    clickRvButton.Clear();
    clickButton.Clear();
    showButton.Clear();
    plusFavorability.Clear();
    payChoiceValue.Clear();
    isRvChoice.Clear();
    subtitleShow.Clear();
}

}  // namespace orvo
