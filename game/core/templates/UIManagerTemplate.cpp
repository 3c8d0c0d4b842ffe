#include "game/core/templates/UIManagerTemplate.h"

#include "game/core/templates/TemplateKit.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"
#include "game/core/ui/UIAudio.h"
#include "game/core/ui/UIManager.h"

#include <string>

namespace orvo {

engine::Object& BuildUIManagerTemplate() {
    engine::Object& root = engine::Object::CreateTemplate(UIManager::kRootName);
    auto& audio = root.AddComponent<UIAudio>();
    audio.clickButtonClip = "UI/ClickButton";
    audio.currencyClip = "UI/PlusCurrency";

    engine::Object& cameraObject = engine::Object::Create("UI Camera", &root);
    auto& camera = cameraObject.AddComponent<engine::UICamera>();

    // Plane distances are set by the panel manager from the canvas order; the value here is a placeholder.
    for (int layer = 0; layer < kUILayerCount; ++layer) {
        engine::Object& object = engine::Object::Create("Layer " + std::to_string(layer), &root);
        templates::AddCanvas(object, engine::RenderMode::ScreenSpaceCamera).worldCamera = &camera;
    }
    return root;
}

}  // namespace orvo
