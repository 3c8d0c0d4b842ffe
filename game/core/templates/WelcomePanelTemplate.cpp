/*
 * Builds the welcome panel's object tree in one pass and wires it: the root carries the dimming
 * image, the panel component and its canvas group, and the popup box below it holds the texts and
 * buttons. Each button is stored in its component as soon as it is made.
 */
#include "game/core/templates/WelcomePanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "game/core/templates/TemplateKit.h"
#include "game/core/ui/URLPanel.h"
#include "game/core/ui/WelcomePanel.h"

namespace orvo {

using namespace templates;

engine::Object& BuildWelcomePanelTemplate() {
    const engine::Vec2 centre{0.5f, 0.5f};
    engine::Object& root = engine::Object::CreateTemplate("WelcomePanel");
    AddStretchedRect(root);
    root.AddComponent<engine::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.6f});
    auto& panel = root.AddComponent<WelcomePanel>();
    panel._sortingLayer = kWelcomePanelLayer;
    panel._orderInLayer = kWelcomePanelOrder;
    panel.group = &root.AddComponent<engine::CanvasGroup>();

    engine::Image& box = MakeImage(root, "Popup", centre, {0.0f, 0.0f}, {860.0f, 760.0f}, "WelcomeBox");
    box.raycastTarget = false;
    engine::Object& popup = box.object();
    panel.popup = popup.GetComponent<engine::RectTransform>();
    MakeTermText(popup, "TitleText", centre, {0.0f, 270.0f}, {780.0f, 100.0f}, "Welcome/Title");
    MakeTermText(popup, "MessageText", centre, {0.0f, 110.0f}, {780.0f, 200.0f}, "Welcome/Text");
    // The two link buttons share a row: centred at x -200 and 200 and 360 wide, they span -380 to
    // -20 and 20 to 380, inside the box's half width of 430.
    panel.termsButton =
        &MakeTermButton(popup, "TermsButton", centre, {-200.0f, -80.0f}, {360.0f, 90.0f}, "Terms/TermsOfUse");
    auto& links = popup.AddComponent<URLPanel>();
    links.privatePolicyButton =
        &MakeTermButton(popup, "PrivatePolicyButton", centre, {200.0f, -80.0f}, {360.0f, 90.0f}, "Terms/PrivacyPolicy");
    panel.okButton = &MakeTermButton(popup, "OKButton", centre, {0.0f, -260.0f}, {400.0f, 130.0f}, "Welcome/Accept");
    return root;
}

}  // namespace orvo
