/*
 * Builds the banner as a small tree: a stretched root with the panel component, a black strip
 * under it and a caption inside the strip. The panel's basePanel and poltText are set to the
 * strip's image and the caption here, so these names must stay in step with PlotPromptPanel.
 */
#include "game/story/templates/PlotPromptPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "game/core/templates/TemplateKit.h"
#include "game/story/PlotPromptPanel.h"

namespace orvo {

using namespace templates;

engine::Object& BuildPlotPromptPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("PlotPromptPanel");
    AddStretchedRect(root);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    group.blocksRaycasts = false;
    auto& panel = root.AddComponent<PlotPromptPanel>();
    panel._sortingLayer = kPlotPromptPanelLayer;
    panel._orderInLayer = kPlotPromptPanelOrder;

    // Full width: anchored to both sides at mid-height.
    engine::Object& strip = engine::Object::Create("BasePanel", &root);
    auto& rect = strip.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // The x anchors span 0 to 1, so a width of 0 means exactly the parent's width, while the y
    // anchors coincide and make 160 the height itself.
    rect.SetSizeDelta({0.0f, 160.0f});
    auto& background = strip.AddComponent<engine::Image>();
    background.SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    background.raycastTarget = false;
    panel.basePanel = &background;

    engine::Text& caption = MakeText(strip, "PoltText", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 140.0f}, "");
    panel.poltText = &caption;
    return root;
}

}  // namespace orvo
