#pragma once

namespace orvo {

// The body mesh an outfit is worn over; the member's name is the wearable key of that mesh.
enum class OutfitBody : int { Nil = 0, body1 = 1, body2 = 2, body3 = 3, body4 = 4 };

enum class OutfitSuitType : int {
    Nil = 0,
    Anything = 1,
    Business = 2,
    Edgy = 3,
    BusinessCasual = 4,
    BathingSuit = 5,
    Formal = 6,
    HauteCouture = 7,
    BusinessPremier = 8,
    FormalClassic = 9,
    Investigator = 10,
    Bright = 11,
    MissionWear = 12,
    Others = 13,
};

// Active: the outfit mesh with its own materials; Material: the same mesh with modifyMaterial in slot 0.
enum class ModifyType : int { Active = 0, Material = 1 };

}  // namespace orvo
