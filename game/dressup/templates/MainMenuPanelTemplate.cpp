/*
 * Builds the hub panel's template and wires its component: the lock and unlock colours are set
 * first, then four groups are laid out, each holding its buttons. The component keeps the groups
 * as well as the buttons, so a group can move as a whole while its buttons are handled singly. The
 * four bar buttons come from one helper that adds a MainMenuButtonBase; the other three are plain
 * buttons.
 */
#include "game/dressup/templates/MainMenuPanelTemplate.h"

#include "engine/ui/Shadow.h"
#include "game/core/templates/TemplateKit.h"
#include "game/dressup/MainMenuPanel.h"

#include <string>

namespace orvo {
namespace {

using namespace templates;

// A group: a rectangle without a picture that slides as one.
engine::RectTransform& Group(engine::Object& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 position,
                             engine::Vec2 size) {
    engine::Object& group = engine::Object::Create(name, &parent);
    return AddRect(group, anchor, position, size);
}

// A lock-look button: the button, its image's shadow, and (with `decorated`) an unlocked and a locked
// badge.
MainMenuButtonBase& LockButton(engine::Object& bar, const std::string& name, float x, const std::string& term,
                               bool decorated) {
    engine::Button& button = MakeTermButton(bar, name, {0.5f, 0.5f}, {x, 0.0f}, {240.0f, 150.0f}, term);
    engine::Object& object = button.object();
    auto& base = object.AddComponent<MainMenuButtonBase>();
    // The image is looked up, not created, so this relies on MakeTermButton putting it on the
    // button's own object.
    base.buttonImage = object.GetComponent<engine::Image>();
    base.buttonShadow = object.AddComponent<engine::Shadow>();
    if (decorated) {
        // Both badges take the same rectangle at the button's top edge, one for each state. The
        // unlocked badge's text starts empty, while the locked one has a fixed term.
        engine::Text& open = MakeText(object, "Unlock", {0.5f, 1.0f}, {0.0f, -20.0f}, {220.0f, 40.0f}, "");
        base.unlockObject = open.object();
        engine::Text& locked = MakeTermText(object, "Lock", {0.5f, 1.0f}, {0.0f, -20.0f}, {220.0f, 40.0f}, "MainMenu/Locked");
        base.lockObject = locked.object();
    }
    return base;
}

}  // namespace

engine::Object& BuildMainMenuPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("MainMenuPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<MainMenuPanel>();
    panel._sortingLayer = kMainMenuPanelLayer;
    panel._orderInLayer = kMainMenuPanelOrder;
    panel.lockColor = {0.55f, 0.55f, 0.55f, 1.0f};
    panel.lockShadowColor = {0.2f, 0.2f, 0.2f, 0.5f};
    panel.unlockColor = {1.0f, 1.0f, 1.0f, 1.0f};
    panel.unlockShadowColor = {0.55f, 0.25f, 0.45f, 0.5f};

    // The bar is sized for its four buttons: 240 wide with centres 260 apart, they leave gaps of
    // 20 and reach from -510 to 510, inside the group's -520 to 520.
    engine::RectTransform& menu = Group(root, "MenuPanel", {0.5f, 0.0f}, {0.0f, 110.0f}, {1040.0f, 170.0f});
    panel.menuPanel = menu;
    // The story button has no badges, so its lockObject and unlockObject stay unset; code that
    // treats the four buttons alike has to allow for that.
    panel.mainButton = LockButton(menu.object(), "MainButton", -390.0f, "MainMenu/Story", false);
    panel.clothButton = LockButton(menu.object(), "ClothButton", -130.0f, "MainMenu/Closet", true);
    panel.decoButton = LockButton(menu.object(), "DecoButton", 130.0f, "MainMenu/House", true);
    panel.petButton = LockButton(menu.object(), "PetButton", 390.0f, "MainMenu/Cat", true);

    // The side groups hang from the screen's edges, so they keep their distance at any width: 170
    // less half of 300 leaves 20 on the left, and PlayPanel mirrors it on the right.
    engine::RectTransform& ep = Group(root, "EpPanel", {0.0f, 0.5f}, {170.0f, -300.0f}, {300.0f, 150.0f});
    panel.epPanel = ep;
    panel.epButton = MakeTermButton(ep.object(), "EpButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 140.0f},
                                    "MainMenu/Episodes");

    engine::RectTransform& play = Group(root, "PlayPanel", {1.0f, 0.5f}, {-170.0f, -300.0f}, {300.0f, 150.0f});
    panel.playPanel = play;
    panel.playButton = MakeTermButton(play.object(), "PlayButton", {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 140.0f},
                                      "MainMenu/Play");

    // Same anchor and x as EpPanel but 200 higher; at a height of 150 that leaves 50 between them.
    engine::RectTransform& pretty = Group(root, "PrettyPanel", {0.0f, 0.5f}, {170.0f, -100.0f}, {300.0f, 150.0f});
    panel.prettyPanel = pretty;
    engine::Button& prettyButton = MakeTermButton(pretty.object(), "PrettyButton", {0.5f, 0.5f}, {0.0f, 0.0f},
                                                  {280.0f, 140.0f}, "MainMenu/Makeover");
    panel.prettyButton = prettyButton;
    // As a child of the button the notice moves with the group. It is centred 20 inside the upper
    // right corner and 48 wide, so it sticks out by 4.
    engine::Image& notice = MakeImage(prettyButton.object(), "Notice", {1.0f, 1.0f}, {-20.0f, -20.0f}, {48.0f, 48.0f},
                                      "Notice");
    notice.raycastTarget = false;
    panel.prettyNotice = notice.object().GetComponent<engine::RectTransform>();
    return root;
}

}  // namespace orvo
