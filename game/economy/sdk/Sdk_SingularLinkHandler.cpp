/*
 * Receives links by two routes: a resolved attribution link changes the player's current drama,
 * while a deep link that opens the app is only remembered as text. Both callbacks hold a handle,
 * so they do nothing once the handler is destroyed.
 */
#include "game/economy/sdk/Sdk_SingularLinkHandler.h"

#include "game/core/data/DataManager.h"
#include "game/story/SceneLoading.h"

namespace orvo {

void Sdk_SingularLinkHandler::Init() {
    const engine::Handle<Sdk_SingularLinkHandler> self(this);
    engine::Attribution::Instance().SetLinkHandler([self](const engine::LinkParams& params) {
        if (self) self->OnSingularLinkResolved(params);
    });
    Instance = self;

    engine::DeepLink& links = engine::DeepLink::Instance();
    // A repeated Init replaces its listener instead of adding a second one.
    if (linkListener_ != 0) links.RemoveActivatedListener(linkListener_);
    linkListener_ = links.AddActivatedListener([self](const std::string& url) {
        if (self) self->deeplinkURL = url;
    });
    deeplinkURL = links.LaunchUrl().empty() ? "[none]" : links.LaunchUrl();
}

void Sdk_SingularLinkHandler::OnSingularLinkResolved(const engine::LinkParams& /*linkParams*/) {
    PlayerData& player = DataManager::_playerData;
    // Compared before the assignment; a repeated link then leaves the current episode node alone.
    const bool changed = player.dramaName != kLinkedDrama;
    player.dramaName = kLinkedDrama;
    if (changed) SceneLoading::SetCurrentlySceneNode();
}

void Sdk_SingularLinkHandler::OnDestroyed() {
    // The attribution callback stays registered, harmless through its empty handle.
    if (linkListener_ != 0) engine::DeepLink::Instance().RemoveActivatedListener(linkListener_);
    linkListener_ = 0;
}

}  // namespace orvo
