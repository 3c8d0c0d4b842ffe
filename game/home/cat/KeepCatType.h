#pragma once
// The eight kinds of cat item, one per item list of the cat room. A member's name is written into
// analytics ids and ad placements ("Cat_" + name), so the names are spelt as they are used; the stored
// value is the integer.
#include <string_view>

namespace orvo::KeepCat {

enum class KeepCatType : int {
    Feeding = 0,
    Interaction = 1,
    Choker = 2,
    Glasses = 3,
    Hat = 4,
    Bowl = 5,
    CatNest = 6,
    Shelf = 7,
};

// The member's name ("Bowl"); an out-of-range value gives its decimal text.
std::string_view KeepCatTypeName(KeepCatType type);

}  // namespace orvo::KeepCat
