#pragma once
// UICanvas: chains view entrances. Show() shows each start view that has a node; when a view's
// entrance ends, the views listed after it in its node are shown in turn, and so on down the chain.
// Only the first node of a view counts. A template binds Show() to a UI event (UICanvasTrigger).
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/core/ui/UITween/UIView.h"

#include <vector>

namespace orvo::UITween {

struct ViewNode {
    engine::Handle<UIView> view;
    std::vector<engine::Handle<UIView>> nextView;
    int GetInstanceID() const { return view ? view->instanceId() : 0; }
};

class UICanvas : public engine::Cloneable<UICanvas, engine::Behaviour> {
public:
    std::vector<engine::Handle<UIView>> startView;
    std::vector<ViewNode> nodes;

    void Show();
    void Show(UIView& view);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    const ViewNode* NodeOf(const UIView& view) const;
};

// The template's binding of a button to UICanvas.Show(): a tap on this object's button shows `canvas`.
// (Listeners are not copied with templates; this component binds them on each copy.)
class UICanvasTrigger : public engine::Cloneable<UICanvasTrigger, engine::Behaviour> {
public:
    engine::Handle<UICanvas> canvas;

    void OnBeforeFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo::UITween
