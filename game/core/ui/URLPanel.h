#pragma once
// URLPanel: the two buttons that lead to the maker's legal pages (the links of "Settings/Links").
// Templates bind TermOfUseButton and PrivatePolicyButton to their buttons; the device opens the link
// (in the terminal: printed for the player).
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace orvo {

class URLPanel : public engine::Cloneable<URLPanel, engine::Behaviour> {
public:
    // ---- set by the template (either may be empty) ------------------------------------------------
    engine::Handle<engine::Button> termOfUseButton;
    engine::Handle<engine::Button> privatePolicyButton;

    void TermOfUseButton();
    void PrivatePolicyButton();

    void OnBeforeFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
