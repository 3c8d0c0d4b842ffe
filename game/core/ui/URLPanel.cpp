/*
 * Opens one of two configured links when its button is tapped. The link is read at the tap, not
 * when the listeners are bound, and an empty link logs a warning instead of reaching the device.
 */
#include "game/core/ui/URLPanel.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/core/LinkSettings.h"

namespace orvo {
namespace {

void Open(const std::string& link, const char* what) {
    if (link.empty()) {
        engine::Log::Warning(std::string("URLPanel: no ") + what + " link is set");
        return;
    }
    engine::Device::Instance().OpenUrl(link);
}

}  // namespace

void URLPanel::TermOfUseButton() { Open(LinkSettings::Current().termsOfUseURL, "terms-of-use"); }

void URLPanel::PrivatePolicyButton() { Open(LinkSettings::Current().privacyPolicyURL, "privacy-policy"); }

void URLPanel::OnBeforeFirstFrame() {
    // A tap may come after the panel is gone, so the listeners hold a handle; Get() then gives
    // null and the tap does nothing.
    const engine::Handle<URLPanel> self(this);
    if (engine::Button* button = termOfUseButton.Get()) button->onClick.AddListener([self] {
        if (URLPanel* panel = self.Get()) panel->TermOfUseButton();
    });
    if (engine::Button* button = privatePolicyButton.Get()) button->onClick.AddListener([self] {
        if (URLPanel* panel = self.Get()) panel->PrivatePolicyButton();
    });
}

void URLPanel::RemapReferences(const engine::CloneMap& map) {
    termOfUseButton = map.Remap(termOfUseButton);
    privatePolicyButton = map.Remap(privatePolicyButton);
}

}  // namespace orvo
