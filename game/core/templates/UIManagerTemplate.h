#pragma once
// The UI root "UI Manager": five layer canvases (camera mode, drawn by the root's UI camera), the UI
// camera and the shared UI sounds. Layers, bottom to top: 0 scene HUDs, 1 the play bar (wallet, pause
// button), 2 popups, 3 the loading screen and overlays, 4 the boot bar.
#include "engine/core/Object.h"

namespace orvo {

// Number of layer canvases of the root template.
inline constexpr int kUILayerCount = 5;

// Builds the template (an object in no scene) of built-in path "UI/UI Manager".
engine::Object& BuildUIManagerTemplate();

}  // namespace orvo
