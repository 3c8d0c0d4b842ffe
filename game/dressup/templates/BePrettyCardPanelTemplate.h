#pragma once
// The makeover cards' template "BePrettyCardPanel": three cards (teeth, acne, glasses), each under its
// own base, and a close button at the lower left.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kBePrettyCardPanelLayer = 0;  // under the wallet bar and the pause button
inline constexpr int kBePrettyCardPanelOrder = 1;

engine::Object& BuildBePrettyCardPanelTemplate();

}  // namespace orvo
