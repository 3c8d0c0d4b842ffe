/*
 * Puts together a small object tree for dialogue and passes each conversation call on to the part
 * that handles it. Build makes the panels under a root and stores handles to them; the show and
 * hide calls look those handles up each time and do nothing when the part is gone. Visibility has
 * two levels: Open and Close switch the root, while each panel switches itself inside it. A
 * clone's handles must go through RemapReferences before use.
 */
#include "engine/dialogue/StandardDialogueUI.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
namespace {

Object& AddChild(Object& parent, std::string name, Vec2 position, Vec2 size) {
    Object& child = Object::Create(std::move(name), &parent);
    auto& rect = child.AddComponent<RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return child;
}

// The caller stores the returned reference in a panel's handle, which is how the panel later finds
// the label it fills.
Text& AddText(Object& parent, std::string name, Vec2 position, Vec2 size) {
    Text& text = AddChild(parent, std::move(name), position, size).AddComponent<Text>();
    text.raycastTarget = false;  // a label must not swallow the tap meant for its button
    return text;
}

StandardUISubtitlePanel& BuildSubtitlePanel(Object& root) {
    Object& object = AddChild(root, "Subtitle Panel", {0, -250}, {900, 200});
    auto& panel = object.AddComponent<StandardUISubtitlePanel>();
    panel.portraitName = AddText(object, "Speaker", {-300, 60}, {280, 50});
    panel.subtitleText = AddText(object, "Line", {0, -10}, {860, 120});
    object.SetActive(false);
    return panel;
}

StandardUIMenuPanel& BuildMenuPanel(Object& root) {
    Object& object = AddChild(root, "Response Menu", {0, 0}, {900, 600});
    auto& menu = object.AddComponent<StandardUIMenuPanel>();
    // The holder has the panel's centre and size, so the template's position (0, 150) means the
    // same place once a copy is moved under the holder.
    menu.buttonTemplateHolder = AddChild(object, "Buttons", {0, 0}, {900, 600});
    Object& button = AddChild(object, "Response Button", {0, 150}, {700, 80});
    button.AddComponent<Image>();
    auto& control = button.AddComponent<Button>();
    auto& response = button.AddComponent<StandardUIResponseButton>();
    response.button = control;
    response.label = AddText(button, "Text", {0, 0}, {660, 70});
    // The template stays inactive and is only copied; the menu activates each copy.
    button.SetActive(false);
    menu.buttonTemplate = response;
    object.SetActive(false);
    return menu;
}

}  // namespace

// The handles still point at the source's panels here; RemapReferences redirects them to the
// clone's own.
StandardDialogueUI::StandardDialogueUI(const StandardDialogueUI& other)
    : Cloneable(other), subtitlePanel(other.subtitlePanel), menuPanel(other.menuPanel) {}

// Each call adds a new set of parts, so call it once per root. An existing RectTransform on the
// root is kept with its placement.
StandardDialogueUI& StandardDialogueUI::Build(Object& root) {
    if (root.GetComponent<RectTransform>() == nullptr) root.AddComponent<RectTransform>();
    StandardUISubtitlePanel& subtitles = BuildSubtitlePanel(root);
    StandardUIMenuPanel& menu = BuildMenuPanel(root);
    auto& ui = root.AddComponent<StandardDialogueUI>();
    ui.subtitlePanel = subtitles;
    ui.menuPanel = menu;
    root.SetActive(false);
    return ui;
}

void StandardDialogueUI::Open() { object().SetActive(true); }

// Both parts are hidden before the root, so the next Open starts with no old line or menu showing.
void StandardDialogueUI::Close() {
    HideResponses();
    HideSubtitle();
    object().SetActive(false);
}

void StandardDialogueUI::ShowSubtitle(const Subtitle& subtitle) {
    if (StandardUISubtitlePanel* panel = subtitlePanel.Get()) panel->ShowSubtitle(subtitle);
}

void StandardDialogueUI::HideSubtitle() {
    if (StandardUISubtitlePanel* panel = subtitlePanel.Get()) panel->HideSubtitle();
}

void StandardDialogueUI::ShowResponses(const Subtitle* prompt, std::span<const Response> responses,
                                       ResponseTarget& target) {
    if (StandardUIMenuPanel* menu = menuPanel.Get()) menu->ShowResponses(prompt, responses, target);
}

void StandardDialogueUI::HideResponses() {
    if (StandardUIMenuPanel* menu = menuPanel.Get()) menu->HideResponses();
}

void StandardDialogueUI::RemapReferences(const CloneMap& map) {
    subtitlePanel = map.Remap(subtitlePanel);
    menuPanel = map.Remap(menuPanel);
}

}  // namespace engine
