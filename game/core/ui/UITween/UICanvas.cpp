/*
 * Plays view entrances as a chain driven by sequence completion. Each shown view gets a completion
 * callback that looks up its node and shows the views listed there, which get callbacks of their
 * own. A branch ends at a view with no node or no next views.
 */
#include "game/core/ui/UITween/UICanvas.h"

#include "engine/core/Object.h"

namespace orvo::UITween {

const ViewNode* UICanvas::NodeOf(const UIView& view) const {
    for (const ViewNode& node : nodes) {
        if (node.view.Get() == &view) return &node;
    }
    return nullptr;
}

void UICanvas::Show() {
    for (const engine::Handle<UIView>& start : startView) {
        UIView* view = start.Get();
        if (view == nullptr) continue;
        // A start view without a node is skipped, whereas a following view is played even without
        // one and simply ends its branch.
        if (const ViewNode* node = NodeOf(*view)) {
            if (UIView* shown = node->view.Get()) Show(*shown);
        }
    }
}

void UICanvas::Show(UIView& view) {
    engine::Sequence sequence = view.Show();
    const engine::Handle<UICanvas> self(this);
    const engine::Handle<UIView> shown(&view);
    // The callback runs later, when either object may be gone, so it holds handles and checks them
    // first.
    sequence.OnComplete([self, shown] {
        UICanvas* canvas = self.Get();
        UIView* done = shown.Get();
        if (canvas == nullptr || done == nullptr) return;
        const ViewNode* node = canvas->NodeOf(*done);
        if (node == nullptr) return;
        // A copy: showing a view may not change the list, but a handler could.
        const std::vector<engine::Handle<UIView>> next = node->nextView;
        for (const engine::Handle<UIView>& following : next) {
            if (UIView* view = following.Get()) canvas->Show(*view);
        }
    });
}

void UICanvas::RemapReferences(const engine::CloneMap& map) {
    for (engine::Handle<UIView>& view : startView) view = map.Remap(view);
    for (ViewNode& node : nodes) {
        node.view = map.Remap(node.view);
        for (engine::Handle<UIView>& view : node.nextView) view = map.Remap(view);
    }
}

void UICanvasTrigger::OnBeforeFirstFrame() {
    auto* button = object().GetComponent<engine::Button>();
    if (button == nullptr) return;
    // The listener keeps its own copy of the handle, so canvas must already be set and remapped
    // here; later changes to the field do not reach it.
    const engine::Handle<UICanvas> target = canvas;
    button->onClick.AddListener([target] {
        if (UICanvas* shown = target.Get()) shown->Show();
    });
}

void UICanvasTrigger::RemapReferences(const engine::CloneMap& map) { canvas = map.Remap(canvas); }

}  // namespace orvo::UITween
