/*
 * Builds the story scene's lasting objects in code: a root with the scene controller and dialogue
 * actions, and below it a canvas with three dialogue UIs and a camera brain. Register hands Build
 * to the scene manager as the scene's builder. A controller that is still alive makes Build return
 * before it creates anything.
 */
#include "game/story/EpisodeScene.h"

#include "engine/core/Object.h"
#include "engine/dialogue/DialogueSystem.h"
#include "game/core/templates/TemplateKit.h"
#include "game/story/DialogueActionController.h"
#include "game/story/SceneController.h"
#include "game/story/templates/DialogueUITemplate.h"

namespace orvo {

void EpisodeScene::Build() {
    if (SceneController::I() != nullptr) return;
    engine::Object& root = engine::Object::Create(kSceneControllerName);
    root.AddComponent<DialogueActionController>();

    engine::Object& canvasObject = engine::Object::Create("Dialogue Canvas", &root);
    templates::AddScreenCanvas(canvasObject);

    auto& controller = root.AddComponent<SceneController>();
    controller.dialogueUI = BuildStoryDialogueUI(canvasObject, "Dialogue UI", DialogueUIStyle::Subtitle);
    controller.chatAppUI = BuildStoryDialogueUI(canvasObject, "Chat App UI", DialogueUIStyle::ChatApp);
    controller.chatHyalineUI = BuildStoryDialogueUI(canvasObject, "Chat Hyaline UI", DialogueUIStyle::ChatHyaline);
    // Has to follow the assignments above: the subtitle handle is empty until then.
    SceneController::UseDialogueUI(controller.dialogueUI.Get());
    controller.cinemachineBlend = engine::Object::Create("Camera Brain", &root).AddComponent<engine::CameraBrain>();
}

void EpisodeScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kName, [](engine::Scene&) { Build(); });
}

}  // namespace orvo
