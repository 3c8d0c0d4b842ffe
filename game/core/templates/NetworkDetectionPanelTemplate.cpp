/*
 * Builds the no-network screen as a cover under the panel's root, with the board and its OK button
 * inside. The panel gets three canvas groups: one for the whole cover, one for the OK text and one
 * for the waiting indicator. The cover and the indicator begin at alpha 0 while their objects stay
 * active, so showing them means changing the groups' values, not activating objects.
 */
#include "game/core/templates/NetworkDetectionPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "game/core/templates/TemplateKit.h"
#include "game/core/ui/NetworkDetectionPanel.h"

#include <string>

namespace orvo {
namespace {

using namespace templates;

// Unlike the kit's overload, which also takes an anchor, this one fixes the anchor to the centre
// and starts with empty text, so the raw term is not displayed before the translation is live.
engine::Text& MakeTermText(engine::Object& parent, const std::string& name, engine::Vec2 position, engine::Vec2 size,
                           const std::string& term) {
    engine::Text& text = MakeText(parent, name, {0.5f, 0.5f}, position, size, "");
    text.object().AddComponent<engine::LocalizedText>(term);
    return text;
}

}  // namespace

engine::Object& BuildNetworkDetectionPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("NetworkDetectionPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<NetworkDetectionPanel>();
    panel._sortingLayer = kNetworkDetectionPanelLayer;
    panel._orderInLayer = kNetworkDetectionPanelOrder;

    // The cover: while shown, its dark background takes every tap that misses the OK button.
    engine::Object& cover = engine::Object::Create("NetworkGroup", &root);
    AddStretchedRect(cover);
    auto& dim = cover.AddComponent<engine::Image>();
    dim.SetColor({0.0f, 0.0f, 0.0f, 0.85f});
    auto& coverGroup = cover.AddComponent<engine::CanvasGroup>();
    coverGroup.SetAlpha(0.0f);
    coverGroup.interactable = false;
    coverGroup.blocksRaycasts = false;
    panel.networkGroup = &coverGroup;

    const engine::Vec2 centre{0.5f, 0.5f};
    engine::Image& board = MakeImage(cover, "Board", centre, {0.0f, 0.0f}, {800.0f, 700.0f}, "NetworkBoard");
    // Taps on the board pass to the cover's image behind it.
    board.raycastTarget = false;
    engine::Object& boardObject = board.object();
    MakeTermText(boardObject, "TitleText", {0.0f, 220.0f}, {700.0f, 100.0f}, "NoNetwork");
    MakeTermText(boardObject, "TipText", {0.0f, 60.0f}, {700.0f, 180.0f}, "NoNetworkTip");

    // The label is a space because MakeButton adds no Label child for an empty string, and
    // child(0) below needs one.
    engine::Button& ok = MakeButton(boardObject, "OkButton", centre, {0.0f, -200.0f}, {400.0f, 130.0f}, " ");
    engine::Object& label = ok.object().child(0);
    label.AddComponent<engine::LocalizedText>("OK");
    auto& okTextGroup = label.AddComponent<engine::CanvasGroup>();
    okTextGroup.interactable = false;
    okTextGroup.blocksRaycasts = false;
    panel.okTextGroup = &okTextGroup;
    panel.okButton = &ok;

    // Added after the label, so the label stays child(0).
    engine::Image& waiting = MakeImage(ok.object(), "LoadingGroup", centre, {0.0f, 0.0f}, {90.0f, 90.0f}, "Loading");
    waiting.raycastTarget = false;
    auto& loadingGroup = waiting.object().AddComponent<engine::CanvasGroup>();
    loadingGroup.SetAlpha(0.0f);
    loadingGroup.interactable = false;
    loadingGroup.blocksRaycasts = false;
    panel.loadingGroup = &loadingGroup;
    return root;
}

}  // namespace orvo
