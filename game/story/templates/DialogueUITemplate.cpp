/*
 * Builds a dialogue UI as a tree of objects: a subtitle panel with a continue button and a
 * response menu with three kinds of choice button, joined under one root. The style affects only
 * the height of the subtitle panel. Both panels are made before the UI component, which needs
 * them, and the guide comes after the menu because it needs the menu's button holder. The panels,
 * the choice templates and the root are all handed over inactive.
 */
#include "game/story/templates/DialogueUITemplate.h"

#include "engine/dialogue/DialogueSystem.h"
#include "engine/ui/LocalizedText.h"
#include "game/core/templates/TemplateKit.h"
#include "game/story/templates/DialogueButtonGuideTemplate.h"
#include "game/story/dialogue/ChoiceMenuPanel.h"
#include "game/story/dialogue/ChoiceSubtitlePanel.h"
#include "game/story/dialogue/StandardUIResponseButton_AD.h"
#include "game/story/dialogue/StandardUIResponseButton_Gem.h"
#include "game/story/dialogue/StandardUIResponseButton_Ordinary.h"
#include "game/story/dialogue/SubtitleContinueButton.h"

namespace orvo {
namespace {

using namespace templates;

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr engine::Vec2 kButtonSize{760.0f, 90.0f};

// The subtitle panel's vertical offset from the centre. Subtitle breaks out to the last return, so
// a value outside the listed styles also gets -650. With no default case, a compiler can warn when
// a new style is not handled.
float LineHeight(DialogueUIStyle style) {
    switch (style) {
        case DialogueUIStyle::ChatApp: return 0.0f;
        case DialogueUIStyle::ChatHyaline: return 300.0f;
        case DialogueUIStyle::Subtitle: break;
    }
    return -650.0f;
}

// T decides which response component the button carries; size, label and position are the same for
// each kind. The templates therefore lie on top of each other, 150 above the menu's centre, which
// does not show while they are inactive.
template <class T>
T& MakeChoiceTemplate(engine::Object& menu, const std::string& name) {
    engine::Button& control = MakeButton(menu, name, kCentre, {0.0f, 150.0f}, kButtonSize);
    T& button = control.object().AddComponent<T>();
    button.button = control;
    button.label = MakeText(control.object(), "Text", kCentre, {0.0f, 0.0f}, {600.0f, 80.0f}, "");
    control.object().SetActive(false);
    return button;
}

ChoiceSubtitlePanel& BuildSubtitles(engine::Object& root, DialogueUIStyle style) {
    engine::Object& object = engine::Object::Create("Subtitle Panel", &root);
    AddRect(object, kCentre, {0.0f, LineHeight(style)}, {960.0f, 300.0f});
    auto& panel = object.AddComponent<ChoiceSubtitlePanel>();
    panel.portraitName = MakeText(object, "Speaker", kCentre, {-300.0f, 100.0f}, {300.0f, 60.0f}, "");
    panel.subtitleText = MakeText(object, "Line", kCentre, {0.0f, 0.0f}, {900.0f, 140.0f}, "");
    engine::Button& next = MakeButton(object, "Continue", kCentre, {360.0f, -110.0f}, {200.0f, 60.0f}, "Continue");
    // Relies on the caption being the button's first child. If another child came first, the
    // localised text would be attached to that one instead.
    next.object().child(0).AddComponent<engine::LocalizedText>("Dialogue/Continue");
    // The listener captures nothing and goes to the shared dialogue system, so it does not depend
    // on this panel.
    next.onClick.AddListener([] { engine::DialogueSystem::Shared().Continue(); });
    object.AddComponent<SubtitleContinueButton>().continueButton = next.object();
    object.SetActive(false);
    return panel;
}

ChoiceMenuPanel& BuildMenu(engine::Object& root) {
    engine::Object& object = engine::Object::Create("Response Menu", &root);
    AddRect(object, kCentre, {0.0f, 0.0f}, {960.0f, 700.0f});
    auto& menu = object.AddComponent<ChoiceMenuPanel>();
    // The choice templates are made under the menu and beside this holder, not inside it, so the
    // holder starts without children.
    engine::Object& holder = engine::Object::Create("Buttons", &object);
    AddRect(holder, kCentre, {0.0f, 0.0f}, {960.0f, 700.0f});
    menu.buttonTemplateHolder = holder;
    menu.buttonTemplate = MakeChoiceTemplate<StandardUIResponseButton_Ordinary>(object, "Response Button");

    auto& gem = MakeChoiceTemplate<StandardUIResponseButton_Gem>(object, "Gem Button");
    // The price starts empty and is kept in gemCountText for the component to fill, while the word
    // next to it is fixed and only localised.
    gem.gemCountText = MakeText(gem.object(), "Price", kCentre, {320.0f, 0.0f}, {80.0f, 60.0f}, "");
    MakeText(gem.object(), "Gems", kCentre, {350.0f, 0.0f}, {80.0f, 60.0f}, "gems")
        .object().AddComponent<engine::LocalizedText>("Dialogue/Gems");

    auto& video = MakeChoiceTemplate<StandardUIResponseButton_AD>(object, "Video Button");
    engine::Image& icon = MakeImage(video.object(), "Video", kCentre, {330.0f, 0.0f}, {80.0f, 60.0f}, "RV Icon");
    // Keeps the icon from taking a tap meant for the button under it.
    icon.raycastTarget = false;
    MakeText(icon.object(), "Text", kCentre, {0.0f, 0.0f}, {80.0f, 60.0f}, "video")
        .object().AddComponent<engine::LocalizedText>("Dialogue/Video");
    video.rvImageObject = icon.object();
    // The icon starts hidden, and its text with it as its child; rvImageObject gives the component
    // the means to show both.
    icon.object().SetActive(false);

    // Only the two special kinds go in this list; the ordinary button is held separately in
    // buttonTemplate.
    menu.buttons = {gem, video};
    object.SetActive(false);
    return menu;
}

}  // namespace

engine::StandardDialogueUI& BuildStoryDialogueUI(engine::Object& parent, const std::string& name, DialogueUIStyle style) {
    engine::Object& root = engine::Object::Create(name, &parent);
    AddStretchedRect(root);
    ChoiceSubtitlePanel& subtitles = BuildSubtitles(root, style);
    ChoiceMenuPanel& menu = BuildMenu(root);
    auto& ui = root.AddComponent<engine::StandardDialogueUI>();
    ui.subtitlePanel = subtitles;
    ui.menuPanel = menu;
    // Dereferencing the holder depends on BuildMenu having set it.
    AddDialogueButtonGuide(root, *menu.buttonTemplateHolder);
    // Comes last, after every component is attached, so the caller receives the UI switched off.
    root.SetActive(false);
    return ui;
}

}  // namespace orvo
