#include "game/story/templates/DialogueButtonGuideTemplate.h"

#include "game/core/templates/TemplateKit.h"

namespace orvo {

using namespace templates;

DialogueButtonGuide& AddDialogueButtonGuide(engine::Object& dialogueUiRoot, engine::Object& buttonHolder) {
    // The pointer's tip sits on the button's centre; the hand reaches in from below right.
    engine::Image& hand =
        MakeImage(dialogueUiRoot, "Guide Pointer", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}, "GuidePointer");
    hand.raycastTarget = false;  // a tap on the pointed-at choice must reach the choice
    hand.object().GetComponent<engine::RectTransform>()->SetPivot({0.2f, 0.9f});
    hand.object().SetActive(false);

    auto& guide = dialogueUiRoot.AddComponent<DialogueButtonGuide>();
    guide.guideObject = hand.object();
    guide.buttonParent = buttonHolder;
    return guide;
}

}  // namespace orvo
