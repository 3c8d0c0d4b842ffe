#pragma once
// The gem popups (catalogue keys "NeedGemsPanel" and "GiftGemPanel"): a dimmed screen with a card. The
// need-gems card holds its title, the 30-gem video offer and the close button; the gift card its title,
// the 10 gems and the collect button. Layer 2 with the other popups, above the shop.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kGemPopupsLayer = 2;
inline constexpr int kNeedGemsPanelOrder = 20;
inline constexpr int kGiftGemPanelOrder = 21;

engine::Object& BuildNeedGemsPanelTemplate();
engine::Object& BuildGiftGemPanelTemplate();

}  // namespace orvo
