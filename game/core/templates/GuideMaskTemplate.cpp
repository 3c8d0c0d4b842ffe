/*
 * Builds the guide canvas and, apart from it, the mask it refers to. The mask is a template root
 * of its own that the GuideMask component holds in guideObject, while the hints and the marker are
 * inactive children of the canvas. CreateGuideCanvas makes the live copy, so the path must be
 * registered and the UI camera must exist before it runs.
 */
#include "game/core/templates/GuideMaskTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Material.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/templates/TemplateKit.h"
#include "game/core/ui/EventPenetrate.h"
#include "game/core/ui/GuideMask.h"
#include "game/core/ui/UIManager.h"

#include <memory>

namespace orvo {
namespace {

using namespace templates;

engine::Object& BuildMaskTemplate() {
    engine::Object& mask = engine::Object::CreateTemplate("GuideMask");
    AddStretchedRect(mask);
    auto& image = mask.AddComponent<engine::Image>();
    image.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    image.SetMaterial(std::make_shared<engine::Material>(kGuideMaskShader));
    mask.AddComponent<engine::Button>();
    mask.AddComponent<EventPenetrate>();
    return mask;
}

// A hint starts inactive, with empty text and no term.
engine::LocalizedText& MakeHint(engine::Object& parent, const char* name, float y) {
    engine::Text& text = MakeText(parent, name, {0.5f, 0.0f}, {0.0f, y}, {900.0f, 120.0f}, "");
    auto& hint = text.object().AddComponent<engine::LocalizedText>();
    text.object().SetActive(false);
    return hint;
}

}  // namespace

engine::Object& BuildGuideCanvasTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("GuideCanvas");
    AddCanvas(root, engine::RenderMode::ScreenSpaceCamera).planeDistance = kGuideCanvasPlaneDistance;
    auto& guide = root.AddComponent<GuideMask>();
    guide.guideObject = &BuildMaskTemplate();

    // Offsets are from the bottom centre: at 120 units high the hints span 360 to 480 and 230 to
    // 350, 10 units apart.
    guide.textLocalize1 = &MakeHint(root, "GuideText1", 420.0f);
    guide.textLocalize2 = &MakeHint(root, "GuideText2", 290.0f);

    engine::Image& marker = MakeImage(root, "HideObject", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}, "GuideHand");
    // The marker is put on a target, so it must not catch the taps meant for what lies under it.
    marker.raycastTarget = false;
    marker.object().SetActive(false);
    guide.hideObject = marker.object().GetComponent<engine::RectTransform>();
    return root;
}

engine::Object* CreateGuideCanvas() {
    engine::Object* guideCanvas = BuiltInTemplates::Instantiate(kGuideCanvasPath);
    if (guideCanvas == nullptr) return nullptr;
    // The camera belongs to the live UI root, so it is set on the instance and not in the
    // template.
    if (auto* canvas = guideCanvas->GetComponent<engine::Canvas>()) canvas->worldCamera = UIManager::Camera();
    guideCanvas->KeepAcrossLoads();
    return guideCanvas;
}

}  // namespace orvo
