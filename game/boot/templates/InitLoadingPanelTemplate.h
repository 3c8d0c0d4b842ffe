#pragma once
// The boot bar's template, built-in path "UI/InitLoadingPanel": a panel covering its canvas with the
// progress slider (0 to 100), its percentage label and the tip label.
//
//   InitLoadingPanel      stretched rectangle, InitLoadingPanel
//     LoadingSlider       Slider 0..100, not interactable
//     LoadingText         Text "0%" (rich text)
//     LoveTalkText        Text: the tip, a localised term
#include "engine/core/Object.h"

namespace orvo {

inline constexpr const char* kInitLoadingPanelPath = "UI/InitLoadingPanel";

// Builds the template (an object in no scene).
engine::Object& BuildInitLoadingPanelTemplate();
// Registers it in BuiltInTemplates under kInitLoadingPanelPath.
void RegisterInitLoadingPanelTemplate();

}  // namespace orvo
