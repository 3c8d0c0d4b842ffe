/*
 * Builds the boot progress panel and hands its slider, percentage label and tip to
 * InitLoadingPanel through pointers. Unlike the loading screen and the developer panel, it is
 * registered in BuiltInTemplates and needs no asset catalogue.
 */
#include "game/boot/templates/InitLoadingPanelTemplate.h"

#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/boot/InitLoadingPanel.h"
#include "game/core/templates/BuiltInTemplates.h"
#include "game/core/templates/TemplateKit.h"

namespace orvo {

engine::Object& BuildInitLoadingPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("InitLoadingPanel");
    templates::AddStretchedRect(root);
    auto& panel = root.AddComponent<InitLoadingPanel>();

    engine::Object& sliderObject = engine::Object::Create("LoadingSlider", &root);
    // All three parts share one anchor, a fifth of the way up the screen, and are stacked by
    // offset: changing the anchor for one part alone breaks the spacing.
    templates::AddRect(sliderObject, {0.5f, 0.2f}, {0.0f, 0.0f}, {800.0f, 40.0f});
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    slider.SetMinValue(0.0f);
    // The range matches the percentage label, so one progress value can serve both.
    slider.SetMaxValue(100.0f);
    slider.interactable = false;

    engine::Text& label = templates::MakeText(root, "LoadingText", {0.5f, 0.2f}, {0.0f, -60.0f}, {300.0f, 60.0f}, "0%");
    label.richText = true;
    engine::Text& tip = templates::MakeText(root, "LoveTalkText", {0.5f, 0.2f}, {0.0f, -160.0f}, {900.0f, 120.0f}, "");

    panel.loadingSlider = &slider;
    panel.loadingText = &label;
    // The panel keeps the localising component, not the Text, so the tip is set as a term.
    panel.localize = &tip.object().AddComponent<engine::LocalizedText>();
    return root;
}

void RegisterInitLoadingPanelTemplate() { BuiltInTemplates::Register(kInitLoadingPanelPath, BuildInitLoadingPanelTemplate); }

}  // namespace orvo
