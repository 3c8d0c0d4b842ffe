/*
 * Builds the loading screen's template, a stretched image with the LoadingPanel behaviour and a
 * centred label, and registers its builder in the catalogue under the panel's enum name.
 */
#include "game/boot/templates/LoadingPanelTemplate.h"

#include "game/boot/scene/LoadingPanel.h"
#include "game/core/templates/TemplateKit.h"
#include "game/core/ui/PanelName.h"

#include <string>

namespace orvo {

using namespace templates;

engine::Object& BuildLoadingPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("LoadingPanel");
    AddStretchedRect(root);
    auto& cover = root.AddComponent<engine::Image>();
    cover.sprite = "LoadingBackground";
    // Full alpha: the scene reload behind the cover must not show through.
    cover.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    auto& panel = root.AddComponent<LoadingPanel>();
    panel._sortingLayer = kLoadingPanelLayer;
    panel._orderInLayer = kLoadingPanelOrder;
    // "Loading" is a localisation term here, not the text shown.
    MakeTermText(root, "LoadingText", {0.5f, 0.5f}, {0.0f, 0.0f}, {600.0f, 120.0f}, "Loading");
    return root;
}

void RegisterLoadingPanelTemplate(engine::AssetCatalogue& catalogue) {
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::LoadingPanel)), BuildLoadingPanelTemplate);
}

}  // namespace orvo
