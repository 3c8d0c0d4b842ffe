#include "game/story/EpisodeScene.h"

#include "engine/core/Object.h"
#include "engine/dialogue/DialogueSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UIManager.h"
#include "game/story/DialogueActionController.h"
#include "game/story/SceneController.h"
#include "game/story/templates/DialogueUITemplate.h"

namespace orvo {
namespace {

// Behind every panel layer of the panel manager (their plane distances are 50 apart from 50 up).
constexpr float kDialoguePlaneDistance = 5000.0f;

}  // namespace

void EpisodeScene::Build() {
    if (SceneController::I() != nullptr) return;
    engine::Object& root = engine::Object::Create(kSceneControllerName);
    root.AddComponent<DialogueActionController>();

    engine::Object& canvasObject = engine::Object::Create("Dialogue Canvas", &root);
    canvasObject.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = UIManager::Camera();
    canvas.planeDistance = kDialoguePlaneDistance;
    canvas.sortingOrder = -100;
    canvas.referenceResolution = {1080.0f, 1920.0f};
    canvas.matchWidthOrHeight = 0.5f;

    auto& controller = root.AddComponent<SceneController>();
    controller.dialogueUI = BuildStoryDialogueUI(canvasObject, "Dialogue UI", DialogueUIStyle::Subtitle);
    controller.chatAppUI = BuildStoryDialogueUI(canvasObject, "Chat App UI", DialogueUIStyle::ChatApp);
    controller.chatHyalineUI = BuildStoryDialogueUI(canvasObject, "Chat Hyaline UI", DialogueUIStyle::ChatHyaline);
    SceneController::UseDialogueUI(controller.dialogueUI.Get());
    controller.cinemachineBlend = engine::Object::Create("Camera Brain", &root).AddComponent<engine::CameraBrain>();
}

void EpisodeScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kName, [](engine::Scene&) { Build(); });
}

}  // namespace orvo
