#include "game/story/SceneController.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace orvo {

void SceneController::OnCreated() { i_ = this; }

void SceneController::OnBeforeFirstFrame() { OnDontDestroyOnLoad(); }

void SceneController::OnDontDestroyOnLoad() {
    SceneController* live = I();
    if (live == nullptr) return;
    engine::Object& root = live->object().root();
    if (!root.isKept()) root.KeepAcrossLoads();
}

void SceneController::MoveToActiveScene() {
    SceneController* live = I();
    if (live == nullptr) return;
    engine::Object& root = live->object().root();
    if (root.isKept()) engine::Runtime::Current().scenes().MoveToActiveScene(root);
}

}  // namespace orvo
