#pragma once
// The no-network screen (catalogue key "NetworkDetectionPanel"): a dark cover over the whole screen with
// a title, a hint, the OK button and a waiting indicator that replaces the OK text during a retry. Top
// layer, under the toasts; the cover starts hidden and lets touches through.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kNetworkDetectionPanelLayer = 4;
inline constexpr int kNetworkDetectionPanelOrder = 50;

engine::Object& BuildNetworkDetectionPanelTemplate();

}  // namespace orvo
