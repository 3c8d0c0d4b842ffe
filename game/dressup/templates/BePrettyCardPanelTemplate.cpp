/*
 * Builds the makeover card panel as a template: a stretched root carries the panel component,
 * three cards stand in a row around the centre, and the component receives a reference to each
 * card's button and to the close button.
 */
#include "game/dressup/templates/BePrettyCardPanelTemplate.h"

#include "game/core/templates/TemplateKit.h"
#include "game/dressup/BePrettyCardPanel.h"

#include <string>

namespace orvo {
namespace {

using namespace templates;

// A card under its base: the base shows or hides the card, the card grows and shrinks.
engine::Button& Card(engine::Object& root, const std::string& name, float x, const std::string& term) {
    engine::Object& base = engine::Object::Create(name + "Base", &root);
    // The base carries the card's offset and the button stays at zero within it, so scaling the
    // button leaves the base where it is.
    AddRect(base, {0.5f, 0.5f}, {x, 100.0f}, {320.0f, 460.0f});
    return MakeTermButton(base, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 440.0f}, term);
}

}  // namespace

engine::Object& BuildBePrettyCardPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("BePrettyCardPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<BePrettyCardPanel>();
    panel._sortingLayer = kBePrettyCardPanelLayer;
    panel._orderInLayer = kBePrettyCardPanelOrder;
    MakeTermText(root, "Title", {0.5f, 0.5f}, {0.0f, 460.0f}, {900.0f, 120.0f}, "Makeover/Title");
    // Centres 340 apart with bases 320 wide leave a gap of 20: the left base ends at -180 and the
    // middle one starts at -160.
    panel.teethCard = Card(root, "TeethCard", -340.0f, "Makeover/Teeth");
    panel.acneCard = Card(root, "AcneCard", 0.0f, "Makeover/Acne");
    panel.glassesCard = Card(root, "GlassesCard", 340.0f, "Makeover/Glasses");
    panel.closeButton = MakeTermButton(root, "CloseButton", {0.0f, 0.0f}, {BePrettyCardPanel::kCloseShownX, 200.0f},
                                       {200.0f, 110.0f}, "Makeover/Close");
    return root;
}

}  // namespace orvo
