/*
 * Plain data records walked field by field: each Visit hands the visitor a key and a reference to
 * the member, so the field list is written once per type and works with whatever visitor accepts
 * such pairs. The top record pairs a flag per category with that category's payload and visits the
 * payload as one nested value, which the visitor has to enter through the payload's own Visit.
 * Nothing here checks that a flag and its payload agree.
 */
#pragma once
// The look an episode asks for before it plays: which closet categories may be opened and which items
// each shows, plus a text for the player. Stored inside the episode record, and so inside the saved
// progress. Pictures are named handles (the sprite's name); the same name is the same picture.
#include "engine/math/Color.h"
#include "game/dressup/OutfitEnums.h"

#include <string>
#include <vector>

namespace orvo {

using engine::Color;

struct RequirementOutfit {
    OutfitSuitType suitType = OutfitSuitType::Nil;
    // Not const, because the visitor receives a reference it may write through; a const record
    // therefore cannot be visited.
    template <class V>
    void Visit(V& v) {
        v("suitType", suitType);
    }
};

struct RequirementHaircut {
    struct HaircutData {
        std::string sprite;
        std::string name;
        template <class V>
        void Visit(V& v) {
            v("sprite", sprite);
            v("name", name);
        }
    };
    // Empty by default, and neither uniqueness nor a minimum count is enforced, so readers must
    // cope with an empty list and with repeated entries.
    std::vector<HaircutData> itemDatas;
    template <class V>
    void Visit(V& v) {
        v("itemDatas", itemDatas);
    }
};

struct RequirementHaircutColor {
    struct HaircutColorData {
        // Defaults to 0, so an entry whose index was never set looks the same as one that names
        // index 0.
        int index = 0;
        Color highlightColor;
        Color defaultColor;
        template <class V>
        void Visit(V& v) {
            v("index", index);
            v("highlightColor", highlightColor);
            v("defaultColor", defaultColor);
        }
    };
    std::vector<HaircutColorData> itemDatas;
    template <class V>
    void Visit(V& v) {
        v("itemDatas", itemDatas);
    }
};

struct RequirementMakeup {
    struct MakeupData {
        int index = 0;
        Color eyebrowColor;
        Color eyeShadowColor;
        Color blushColor;
        template <class V>
        void Visit(V& v) {
            v("index", index);
            v("eyebrowColor", eyebrowColor);
            v("eyeShadowColor", eyeShadowColor);
            v("blushColor", blushColor);
        }
    };
    std::vector<MakeupData> itemDatas;
    template <class V>
    void Visit(V& v) {
        v("itemDatas", itemDatas);
    }
};

struct RequirementLipstick {
    struct LipstickData {
        int index = 0;
        Color lipstickColor;
        template <class V>
        void Visit(V& v) {
            v("index", index);
            v("lipstickColor", lipstickColor);
        }
    };
    std::vector<LipstickData> itemDatas;
    template <class V>
    void Visit(V& v) {
        v("itemDatas", itemDatas);
    }
};

struct RequirementContact {
    struct ContactData {
        std::string sprite;
        template <class V>
        void Visit(V& v) {
            v("sprite", sprite);
        }
    };
    std::vector<ContactData> itemDatas;
    template <class V>
    void Visit(V& v) {
        v("itemDatas", itemDatas);
    }
};

struct ClothChangingRequirement {
    std::string displayText;
    // The flag is independent of the payload: it can be true while the list is still empty, or
    // false while the list is filled.
    bool isOutfit = false;
    RequirementOutfit outfit;
    bool isHaircut = false;
    RequirementHaircut haircut;
    bool isHaircutColor = false;
    RequirementHaircutColor haircutColor;
    bool isMakeup = false;
    RequirementMakeup makeup;
    bool isLipstick = false;
    RequirementLipstick lipstick;
    bool isContact = false;
    RequirementContact contact;

    template <class V>
    void Visit(V& v) {
        // The keys are what ties stored progress to these members. A member may be renamed freely,
        // but a changed key no longer matches records stored under the old one. Payloads are
        // visited whatever their flag says, so the entries of a switched-off category are still
        // handed over.
        v("displayText", displayText);
        v("isOutfit", isOutfit);
        v("outfit", outfit);
        v("isHaircut", isHaircut);
        v("haircut", haircut);
        v("isHaircutColor", isHaircutColor);
        v("haircutColor", haircutColor);
        v("isMakeup", isMakeup);
        v("makeup", makeup);
        v("isLipstick", isLipstick);
        v("lipstick", lipstick);
        v("isContact", isContact);
        v("contact", contact);
    }
};

}  // namespace orvo
