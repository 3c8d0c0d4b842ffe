#pragma once
// The base of every panel. A panel's template sets the layer it lives on and its rank in that layer;
// the panel manager calls Init once after instantiating the template, then Show and Hide.
#include "engine/core/Behaviour.h"

namespace orvo {

class UIBase : public engine::Behaviour {
public:
    // ---- set by the template ----------------------------------------------------------------------
    int _sortingLayer = 0;  // index of the layer canvas
    int _orderInLayer = 0;  // rank among the panels of the layer: higher draws above

    int SortingLayer() const { return _sortingLayer; }
    int OrderInLayer() const { return _orderInLayer; }

    // ---- the panel cycle --------------------------------------------------------------------------
    // Once, right after the template is instantiated: find references, bind buttons.
    virtual void Init() {}
    // Activates the panel's object; overrides call the base first, then refresh their content.
    virtual void Show();
    // Deactivates the panel's object; overrides call the base, then clean up.
    virtual void Hide();

    // Bound to buttons by templates: the click feedback (sound and haptics).
    void ClickButton();
};

}  // namespace orvo
