#pragma once
// The base of the cat room's three slide-up sub-panels (the function bar, the category list and the
// item list). Each has an entries area and a buttons area, both hidden below their shown positions;
// Open slides them up, Close slides them down. Shown positions are read once, at Init, from the
// template's layout. Slides are game-time tweens with the default ease; a slide never stops an earlier
// one, so when a slide-in starts in the frame a slide-out is still running, the newer one is applied
// last and wins. Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <functional>

namespace orvo {
namespace KeepCat {

class KeepCatPanel;

class KeepCatUIBase : public engine::Cloneable<KeepCatUIBase, engine::Behaviour> {
public:
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kOpenButtonsDelay = 0.2f;
    static constexpr float kCloseButtonsDelay = 0.1f;
    static constexpr float kLift = 165.0f;  // above the template positions, unless interstitials are off

    // ---- set by the template ------------------------------------------------------------------------
    float showItemHigh = 800.0f;
    float buttonClickHigh = 400.0f;
    engine::Handle<engine::RectTransform> showItemPanel;
    engine::Handle<engine::RectTransform> buttonClickPanel;
    engine::Handle<engine::ScrollRect> scrollRect;

    // ---- run state ----------------------------------------------------------------------------------
    engine::Vec3 showItemOriginPosition{};
    engine::Vec3 showItemToPosition{};
    engine::Vec3 buttonClickOriginPosition{};
    engine::Vec3 buttonClickToPosition{};
    KeepCatPanel* keepCatPanel = nullptr;

    // Stores the panel, activates the object and takes the shown positions from the layout; both areas
    // are then put at their hidden positions.
    virtual void Init(KeepCatPanel* panel);
    // Both areas at their hidden positions at once.
    virtual void Show();
    virtual void Hide() {}
    // Slides both areas in; OpenCallback runs when the buttons area has arrived.
    virtual void Open();
    virtual void OpenCallback() {}
    // Slides both areas out; `callback` (may be empty) runs when the buttons area has left.
    virtual void Close(std::function<void()> callback);

    // The lift the current ad settings give an open sub-panel.
    static engine::Vec3 Lift();
    // Slid in (the buttons area has arrived) and not sliding out since. The sub-panels take taps only
    // then, so that a tap during a slide cannot open a second list over the first.
    bool IsOpen() const { return isOpen_; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool isOpen_ = false;
    int slide_ = 0;  // counts slides, so that a stale arrival is recognised
};

}  // namespace KeepCat
}  // namespace orvo
