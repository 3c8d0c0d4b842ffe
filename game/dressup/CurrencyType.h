#pragma once

namespace orvo {

// Price currency of closet and cat items. Stored and read as an integer; a value outside these members
// can come from data and is ranked after all of them.
enum class CurrencyType : int {
    Money = 0,  // cash
    Gem = 1,
    RV = 2,  // unlocked by watching a rewarded video
};

}  // namespace orvo
