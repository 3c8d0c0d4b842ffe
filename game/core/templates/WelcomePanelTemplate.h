#pragma once
// The welcome panel (catalogue key "WelcomePanel"): a dimmed screen with a box holding the greeting, the
// terms-of-service link, the privacy-policy link and the accept button. Layer 4, above everything but
// the no-network screen and message boxes.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kWelcomePanelLayer = 4;
inline constexpr int kWelcomePanelOrder = 40;

engine::Object& BuildWelcomePanelTemplate();

}  // namespace orvo
