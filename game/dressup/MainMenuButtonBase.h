#pragma once
// One of the hub's lock-look buttons (main, closet, house, cat): beside the button component, it shows
// whether its feature is unlocked. A locked button stays tappable; the hub's handler ignores the tap.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"

#include <functional>

namespace orvo {

class MainMenuPanel;

class MainMenuButtonBase : public engine::Cloneable<MainMenuButtonBase, engine::Behaviour> {
public:
    // ---- set by the template: a button has both decorations or neither --------------------------
    engine::Handle<engine::Object> unlockObject;
    engine::Handle<engine::Object> lockObject;
    engine::Handle<engine::Image> buttonImage;
    engine::Handle<engine::Shadow> buttonShadow;

    // ---- set by Init ------------------------------------------------------------------------------
    engine::Handle<MainMenuPanel> mainPanel;
    std::function<void()> callback;

    // Stores both and adds `callback` to the click listeners of the button on this object.
    void Init(MainMenuPanel& panel, std::function<void()> onClick);
    // The decorations and the colours of the locked or the unlocked look (the panel's colours).
    void RefreshLockStatus(bool isUnlock);

    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
