#pragma once
// The loading screen (catalogue key "LoadingPanel"): a full-screen cover with a "Loading..." label that
// takes every tap, so nothing below reacts during a switch. Layer 3, order 100: above the panels of the
// screens it replaces.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kLoadingPanelLayer = 3;
inline constexpr int kLoadingPanelOrder = 100;

engine::Object& BuildLoadingPanelTemplate();
// Registers it under "LoadingPanel"; std::logic_error when the key is taken.
void RegisterLoadingPanelTemplate(engine::AssetCatalogue& catalogue);

}  // namespace orvo
