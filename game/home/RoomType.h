#pragma once
// The rooms of the house. A member's name is also the localisation term of the room's label and a part
// of analytics ids, so names are spelt as they are used; the stored value is the integer.
#include <string_view>

namespace orvo {

enum class RoomType : int {
    infrastructure = 0,
    Pets = 1,
    bedroom = 2,
    bathroom = 3,
    cloakroom = 4,
    kitchen = 5,
    diningRoom = 6,
    livingRoom = 7,
    foyer = 8,
};

// The member's name ("bedroom"); an out-of-range value gives its decimal text.
std::string_view RoomTypeName(RoomType type);

}  // namespace orvo
