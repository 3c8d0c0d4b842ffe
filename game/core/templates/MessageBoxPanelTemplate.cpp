/*
 * Builds the toast overlay: a start marker, a pool for visible toasts, an inactive pool for idle
 * ones, and one toast in the idle pool that the panel gets as boxItem.
 */
#include "game/core/templates/MessageBoxPanelTemplate.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "game/core/templates/TemplateKit.h"
#include "game/core/ui/MessageBoxPanel.h"

namespace orvo {

using namespace templates;

engine::Object& BuildMessageBoxPanelTemplate() {
    engine::Object& root = engine::Object::CreateTemplate("MessageBoxPanel");
    AddStretchedRect(root);
    auto& panel = root.AddComponent<MessageBoxPanel>();
    panel._sortingLayer = kMessageBoxPanelLayer;
    panel._orderInLayer = kMessageBoxPanelOrder;

    const engine::Vec2 centre{0.5f, 0.5f};
    // Only marks a position: it has no image, and its pivot lies 150 units below the centre.
    engine::Object& start = engine::Object::Create("StartPosition", &root);
    panel.startPosition = &AddRect(start, centre, {0.0f, -150.0f}, {10.0f, 10.0f});

    engine::Object& showPool = engine::Object::Create("ShowPool", &root);
    AddStretchedRect(showPool);
    panel.showPool = &showPool;

    // Idle toasts keep their last text; the pool is inactive so that they are out of sight.
    engine::Object& hidePool = engine::Object::Create("HidePool", &root);
    AddStretchedRect(hidePool);
    hidePool.SetActive(false);
    panel.hidePool = &hidePool;

    // The toast is itself active and is hidden by its inactive parent, so placing it under
    // ShowPool is enough to make it active there.
    engine::Image& plate = MakeImage(hidePool, "MessageBoxItem", centre, {0.0f, 0.0f}, {900.0f, 120.0f}, "ToastPlate");
    plate.SetColor({0.0f, 0.0f, 0.0f, 0.75f});
    plate.raycastTarget = false;
    engine::Object& item = plate.object();
    auto& group = item.AddComponent<engine::CanvasGroup>();
    // Even in an active pool the toast stays invisible until its alpha is raised.
    group.SetAlpha(0.0f);
    group.interactable = false;
    group.blocksRaycasts = false;
    engine::Text& label = MakeText(item, "Text", centre, {0.0f, 0.0f}, {860.0f, 100.0f}, "");
    auto& toast = item.AddComponent<MessageBoxItem>();
    toast.group = &group;
    toast.localize = &label.object().AddComponent<engine::LocalizedText>();
    panel.boxItem = &item;
    return root;
}

}  // namespace orvo
