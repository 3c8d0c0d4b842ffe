#include "game/story/EpisodeScene.h"

#include "engine/core/Object.h"
#include "game/story/SceneController.h"

namespace orvo {

void EpisodeScene::Build() {
    if (SceneController::I() != nullptr) return;
    engine::Object::Create(kSceneControllerName).AddComponent<SceneController>();
}

void EpisodeScene::Register(engine::SceneManager& scenes) {
    scenes.Register(kName, [](engine::Scene&) { Build(); });
}

}  // namespace orvo
