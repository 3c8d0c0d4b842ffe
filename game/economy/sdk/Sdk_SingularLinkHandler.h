#pragma once
// The attribution SDK's link handler: it keeps the last deep link the app was opened with, and a resolved
// attribution link makes the drama "Velkane" current.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/sdk/Attribution.h"
#include "engine/sdk/DeepLink.h"

#include <string>

namespace orvo {

class Sdk_SingularLinkHandler : public engine::Cloneable<Sdk_SingularLinkHandler, engine::Behaviour> {
public:
    // The handler registered last (empty once it is destroyed).
    static inline engine::Handle<Sdk_SingularLinkHandler> Instance;

    // The last deep link the app was opened with; "[none]" when there was none.
    std::string deeplinkURL = "[none]";

    Sdk_SingularLinkHandler() = default;
    // A copy listens to nothing until its own Init.
    Sdk_SingularLinkHandler(const Sdk_SingularLinkHandler& other)
        : engine::Cloneable<Sdk_SingularLinkHandler, engine::Behaviour>(other), deeplinkURL(other.deeplinkURL) {}

    // Registers as the attribution SDK's link handler, follows the links that open the app and records
    // the launch link.
    void Init();
    // A link was resolved: "Velkane" becomes the current drama and, when that changed the drama, its
    // current episode node is derived again. The parameters are not read; nothing is saved here (the
    // game's next checkpoint stores the change).
    void OnSingularLinkResolved(const engine::LinkParams& linkParams);

    // The drama an attribution link leads to.
    static constexpr const char* kLinkedDrama = "Velkane";

    void OnDestroyed() override;

private:
    engine::DeepLink::ListenerId linkListener_ = 0;
};

}  // namespace orvo
