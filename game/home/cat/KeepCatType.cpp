/*
 * Maps an item kind to text through a table whose order must follow the enum's values.
 */
#include "game/home/cat/KeepCatType.h"

#include <array>
#include <string>

namespace orvo::KeepCat {

std::string_view KeepCatTypeName(KeepCatType type) {
    static constexpr std::array<std::string_view, 8> kNames{"Feeding", "Interaction", "Choker", "Glasses",
                                                             "Hat",     "Bowl",        "CatNest", "Shelf"};
    const int index = static_cast<int>(type);
    if (index >= 0 && index < static_cast<int>(kNames.size())) return kNames[index];
    // The view returned below points into this buffer, so the thread's next out-of-range call
    // overwrites it.
    static thread_local std::string number;
    number = std::to_string(index);
    return number;
}

}  // namespace orvo::KeepCat
