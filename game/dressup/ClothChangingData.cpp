/*
 * Turns the parsed JSON of the dress-up catalogue into a ClothChangingData and refuses content the
 * closet could not use. FromResource fills the records first, then passes the three sections to
 * their checks, which report a fault through the resource file with the path of the bad field. The
 * checks change nothing, so the returned data is what the JSON gave.
 */
#include "game/dressup/ClothChangingData.h"

#include <string>
#include <vector>

namespace orvo {
namespace {

using engine::ResourceFile;

// Builds the path of a list entry for a fault message: At("outfitsDatas", 2, "suitName") gives
// "outfitsDatas[2].suitName". The index counts from 0, as in the JSON array.
std::string At(const char* list, std::size_t i, const char* member) {
    return std::string(list) + "[" + std::to_string(i) + "]." + member;
}

// Zero passes, so an item may be free.
void RequirePrice(const ResourceFile& file, int price, const std::string& path) {
    if (price < 0) file.Fail(path + " is negative (" + std::to_string(price) + ")");
}

void RequireName(const ResourceFile& file, const std::string& name, const std::string& path) {
    if (name.empty()) file.Fail(path + " is empty");
}

// Outfits and hair styles are loaded as wearables by their name, so an empty one can never be worn.
void CheckOutfits(const ResourceFile& file, const std::vector<OutfitData>& outfits) {
    for (std::size_t i = 0; i < outfits.size(); ++i) {
        RequireName(file, outfits[i].suitName, At("outfitsDatas", i, "suitName"));
        RequirePrice(file, outfits[i].currencyValue, At("outfitsDatas", i, "currencyValue"));
    }
}

void CheckHaircut(const ResourceFile& file, const HaircutData& haircut) {
    for (std::size_t i = 0; i < haircut.hairStyles.size(); ++i) {
        RequireName(file, haircut.hairStyles[i].name, At("haircutData.hairStyles", i, "name"));
        RequirePrice(file, haircut.hairStyles[i].price, At("haircutData.hairStyles", i, "price"));
    }
    // Hair colours have no wearable key, so their price is the one thing checked; an empty
    // displayName is accepted.
    for (std::size_t i = 0; i < haircut.hairColors.size(); ++i) {
        RequirePrice(file, haircut.hairColors[i].price, At("haircutData.hairColors", i, "price"));
    }
}

// The closet knows a lens by its texture and the look applier finds it by name: when the two differ,
// the lens is worn under one name and shown with another lens's texture.
void CheckLenses(const ResourceFile& file, const std::vector<ContactLensData>& lenses) {
    // Of the catalogue's lists this is the one that must not be empty.
    if (lenses.empty()) file.Fail("makeupData.contactLensList is empty; its first lens is the fallback look");
    for (std::size_t i = 0; i < lenses.size(); ++i) {
        const ContactLensData& lens = lenses[i];
        RequireName(file, lens.texture, At("makeupData.contactLensList", i, "texture"));
        // The texture is known to be non-empty by now, so an empty name also fails here.
        if (lens.name != lens.texture) {
            file.Fail(At("makeupData.contactLensList", i, "name") + " '" + lens.name +
                      "' differs from its texture '" + lens.texture + "'");
        }
        RequirePrice(file, lens.price, At("makeupData.contactLensList", i, "price"));
    }
}

void CheckMakeup(const ResourceFile& file, const MakeupData& makeup) {
    CheckLenses(file, makeup.contactLensList);
    for (std::size_t i = 0; i < makeup.makeupColorDatas.size(); ++i) {
        RequirePrice(file, makeup.makeupColorDatas[i].price, At("makeupData.makeupColorDatas", i, "price"));
    }
    for (std::size_t i = 0; i < makeup.lipstickColorDatas.size(); ++i) {
        RequirePrice(file, makeup.lipstickColorDatas[i].price, At("makeupData.lipstickColorDatas", i, "price"));
    }
}

}  // namespace

ClothChangingData ClothChangingData::FromResource(const engine::json::Json& json, const engine::ResourceFile& file) {
    ClothChangingData data;
    // A JSON fault is reported through file.Fail like the checks' own, so callers meet one kind of
    // error.
    try {
        engine::json::FromJson(json, data);
    } catch (const engine::json::JsonError& e) {
        file.Fail(e.what());
    }
    CheckOutfits(file, data.outfitsDatas);
    CheckHaircut(file, data.haircutData);
    CheckMakeup(file, data.makeupData);
    return data;
}

}  // namespace orvo
