/*
 * Turns a room type into text through a table indexed by the enum's integer, so the table must
 * keep the enumerators' order.
 */
#include "game/home/RoomType.h"

#include <array>
#include <string>

namespace orvo {

std::string_view RoomTypeName(RoomType type) {
    static constexpr std::array<std::string_view, 9> kNames{
        "infrastructure", "Pets", "bedroom", "bathroom", "cloakroom", "kitchen", "diningRoom", "livingRoom", "foyer"};
    auto i = static_cast<int>(type);
    if (i >= 0 && i < static_cast<int>(kNames.size())) return kNames[static_cast<std::size_t>(i)];
    // Keeps the text alive behind the returned view, until the next out-of-range call on the same
    // thread.
    static thread_local std::string other;
    other = std::to_string(i);
    return other;
}

}  // namespace orvo
