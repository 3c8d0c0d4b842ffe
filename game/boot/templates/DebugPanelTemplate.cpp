/*
 * Builds the developer panel's object tree once as a template and registers the builder with the
 * catalogue. Small helpers create a command button, a picker with its two step buttons and the
 * hidden list entry, and record them in the panel's lists. BuildDebugPanelTemplate calls them and
 * stores the returned labels, dropdowns and objects in the panel's fields. No click handler is
 * attached here: buttons are only paired with the member function or step they stand for.
 */
#include "game/boot/templates/DebugPanelTemplate.h"

#include "engine/ui/Dropdown.h"
#include "game/boot/dev/AutomatedTesting.h"
#include "game/boot/dev/DebugDataPanel.h"
#include "game/boot/dev/DebugPanel.h"
#include "game/boot/dev/DebugSceneItem.h"
#include "game/core/templates/TemplateKit.h"
#include "game/core/ui/PanelName.h"

#include <string>

namespace orvo {
namespace {

using namespace templates;

// Top centre of the parent; offsets from it are negative going down.
const engine::Vec2 kTop{0.5f, 1.0f};
const engine::Vec2 kButtonSize{250.0f, 90.0f};

// A stretched rectangle pulled in from its parent's bottom and top edges.
void Inset(engine::RectTransform& rect, float bottom, float top) {
    // On a stretched rectangle the size delta is added to the parent's size, and the centre then
    // moves by half the difference of the margins. For the body, 420 and 200 give a height 620
    // less than the parent's and a centre 110 higher, which leaves exactly 420 below and 200
    // above.
    rect.SetSizeDelta({0.0f, -(bottom + top)});
    rect.SetAnchoredPosition({0.0f, (bottom - top) / 2.0f});
}

// A command button at column `column` (0..3) of row `row` from the top; its label is returned so the
// panel can write its state into it.
engine::Text& Command(engine::Object& body, DebugPanel& panel, const std::string& name, int row, int column,
                      const std::string& label, void (DebugPanel::*command)()) {
    // Subtracting 1.5 centres four columns: x is -390, -130, 130 and 390. With buttons 250 wide
    // and 90 high, steps of 260 and 100 leave gaps of 10; rows 0 to 2 sit at y -120, -220 and
    // -320.
    const float x = (static_cast<float>(column) - 1.5f) * 260.0f;
    const float y = -120.0f - static_cast<float>(row) * 100.0f;
    engine::Button& button = MakeButton(body, name, kTop, {x, y}, kButtonSize, label);
    panel.commandButtons.push_back({&button, command});
    // Relies on MakeButton making the label its first child, with a Text on it; EntryTemplate
    // depends on the same order.
    return *button.object().child(0).GetComponent<engine::Text>();
}

// A dropdown 520 wide with a step button on either side. The dropdown ends 260 from the centre and
// the buttons begin at 280, so they don't overlap.
engine::Dropdown& Picker(engine::Object& body, DebugPanel& panel, const std::string& name, float y) {
    engine::Object& object = engine::Object::Create(name, &body);
    AddRect(object, kTop, {0.0f, y}, {520.0f, 90.0f});
    auto& dropdown = object.AddComponent<engine::Dropdown>();
    dropdown.captionText = &MakeText(object, "Label", {0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 90.0f}, "");
    engine::Button& back = MakeButton(body, name + "Previous", kTop, {-340.0f, y}, {120.0f, 90.0f}, "<");
    engine::Button& next = MakeButton(body, name + "Next", kTop, {340.0f, y}, {120.0f, 90.0f}, ">");
    // The number is the direction of the step: -1 for the previous option, +1 for the next.
    panel.pickerSteps.push_back({&back, &dropdown, -1});
    panel.pickerSteps.push_back({&next, &dropdown, +1});
    return dropdown;
}

// The pattern for one episode entry. It hangs under the root, not in the list group, so it is not
// among the group's children, and it is inactive so that the pattern itself never shows. The
// episode values stay at their defaults here; DebugSceneItem::Init takes them together with the
// panel.
engine::Object& EntryTemplate(engine::Object& root) {
    engine::Button& button = MakeButton(root, "SceneNameItem", kTop, {0.0f, 0.0f}, {250.0f, 64.0f}, " ");
    auto& item = button.object().AddComponent<DebugSceneItem>();
    item.sceneText = button.object().child(0).GetComponent<engine::Text>();
    button.object().SetActive(false);
    return button.object();
}

}  // namespace

engine::Object& BuildDebugPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("DebugPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<DebugPanel>();
    panel._sortingLayer = kDebugPanelLayer;
    panel._orderInLayer = kDebugPanelOrder;
    root.AddComponent<AutomatedTesting>();
    auto& figures = root.AddComponent<DebugDataPanel>();

    // A child of the root, because inside the body it would vanish when the body is folded. Its
    // top edge is at 370, below the body's lower edge at 420, so the body doesn't cover it.
    engine::Button& toggle = MakeButton(root, "DebugToggle", {0.0f, 0.0f}, {90.0f, 330.0f}, {150.0f, 80.0f}, "DEV");
    panel.commandButtons.push_back({&toggle, &DebugPanel::ToggleBody});

    // The body covers the game and takes every tap that misses its controls.
    engine::Object& body = engine::Object::Create("Body", &root);
    Inset(AddStretchedRect(body), 420.0f, 200.0f);
    body.AddComponent<engine::Image>().SetColor({0.05f, 0.05f, 0.1f, 0.92f});
    panel.body = &body;

    Command(body, panel, "AddMoney", 0, 0, "得加钱", &DebugPanel::得加钱);
    Command(body, panel, "UnlockHome", 0, 1, "解锁其他玩法", &DebugPanel::解锁其他玩法);
    Command(body, panel, "MediationDebugger", 0, 2, "Mediation", &DebugPanel::ShowMediationDebugger);
    panel.bannerText = &Command(body, panel, "BannerAd", 1, 0, "横幅-开", &DebugPanel::横幅广告);
    panel.interstitialText = &Command(body, panel, "InterstitialAd", 1, 1, "插屏-开", &DebugPanel::插屏广告);
    panel.mrecText = &Command(body, panel, "MrecAd", 1, 2, "贴片-开", &DebugPanel::贴片广告);
    // These starting labels agree with the remote defaults in GA_RemoteConfigs, where "interON",
    // "PayChoiceON" and "EpUnlockOFF" all leave their flag false.
    panel.interValueText = &Command(body, panel, "InterValue", 2, 0, "interON", &DebugPanel::InterValue);
    panel.payChoiceValueText =
        &Command(body, panel, "PayChoiceValue", 2, 1, "PayChoiceON", &DebugPanel::PayChoiceValue);
    panel.epUnlockText = &Command(body, panel, "EpUnlock", 2, 2, "EpUnlockOFF", &DebugPanel::EpUnlock);
    panel.buttonCountText =
        &Command(body, panel, "AutomatedTestingIndex", 1, 3, "0", &DebugPanel::AutomatedTestingIndex);
    panel.buttonPlayText = &Command(body, panel, "AutomatedTestingPlay", 2, 3, "Play", &DebugPanel::AutomatedTestingPlay);

    // The pickers continue below the last command row, which ends at -365: they span -385 to -475
    // and -485 to -575. The list group's top margin of 600 clears both, so moving a row means
    // adjusting all three.
    panel.localizationDropdown = &Picker(body, panel, "LocalizationDropdown", -430.0f);
    panel.dramaDropdown = &Picker(body, panel, "DramaDropdown", -530.0f);

    engine::Object& group = engine::Object::Create("SceneItemGroup", &body);
    // The bottom margin of 160 keeps the list above the two figures, which reach up to 110.
    Inset(AddStretchedRect(group), 160.0f, 600.0f);
    panel.sceneItemGroup = &group;
    panel.sceneNameItem = &EntryTemplate(root);

    figures.frameRateText = &MakeText(body, "FrameRateText", {0.5f, 0.0f}, {-270.0f, 60.0f}, {520.0f, 100.0f}, "");
    figures.memoryUsageText =
        &MakeText(body, "MemoryUsageText", {0.5f, 0.0f}, {270.0f, 60.0f}, {520.0f, 100.0f}, "");
    return root;
}

void RegisterDebugPanelTemplate(engine::AssetCatalogue& catalogue) {
    // Passes the builder itself, so nothing is built at this point. The key comes from the panel's
    // enum value, which keeps it in step with code that opens the panel by PanelName.
    catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::DebugPanel)), BuildDebugPanelTemplate);
}

}  // namespace orvo
