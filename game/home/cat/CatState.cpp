/*
 * Converts cat states to names and back through one shared table, whose order must match the
 * enum's integers.
 */
#include "game/home/cat/CatState.h"

#include <array>
#include <string>

namespace orvo::KeepCat {

namespace {
constexpr std::array<std::string_view, 5> kNames{"Idle", "Feed", "Decoration", "Stroke", "Leave"};
}

std::string_view CatStateName(CatState state) {
    const int index = static_cast<int>(state);
    if (index >= 0 && index < static_cast<int>(kNames.size())) return kNames[index];
    // The returned view points at this buffer, which the next out-of-range call on the thread
    // overwrites.
    static thread_local std::string number;
    number = std::to_string(index);
    return number;
}

std::optional<CatState> CatStateFromName(std::string_view name) {
    // The comparison is case-sensitive, and the decimal text of an out-of-range state is not read
    // back.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<CatState>(i);
    }
    return std::nullopt;
}

}  // namespace orvo::KeepCat
