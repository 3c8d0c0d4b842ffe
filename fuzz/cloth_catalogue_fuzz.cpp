// Bytes as the dress-up catalogue file: the loader either builds a catalogue or refuses it with a
// ContentError; the closet rules then run over whatever loaded.
#include "engine/assets/Resources.h"
#include "game/core/data/MakeupSculptData.h"
#include "game/dressup/ClothChangingData.h"
#include "game/dressup/ClothItemRules.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

template <class Record>
void Exercise(const orvo::ClothChangingData& data, const orvo::MakeupSculptData& looks,
              const orvo::ClothChangingRequirement& requirement) {
    auto views = orvo::MakeItemViews<Record>(data);
    orvo::ApplyRequirement(views, &requirement);
    for (const auto& v : views) {
        (void)orvo::ClothItemRules<Record>::IsUnlock(*v.record, looks);
        (void)orvo::ClothItemRules<Record>::IsWorn(*v.record, looks);
        (void)orvo::ClothItemRules<Record>::GAItemID(*v.record);
    }
    (void)orvo::CountOwned<Record>(looks, data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const engine::ResourceFile file(".", "dressup/catalogue.json");
    try {
        const orvo::ClothChangingData data =
            orvo::ClothChangingData::FromResource(engine::Resources::ParseText(text, file.Name()), file);
        const orvo::MakeupSculptData looks;
        orvo::ClothChangingRequirement requirement;
        requirement.haircutColor.itemDatas.resize(1);
        Exercise<orvo::OutfitData>(data, looks, requirement);
        Exercise<orvo::HairStyleData>(data, looks, requirement);
        Exercise<orvo::HairColorData>(data, looks, requirement);
        Exercise<orvo::MakeupColorData>(data, looks, requirement);
        Exercise<orvo::LipstickColorData>(data, looks, requirement);
        Exercise<orvo::ContactLensData>(data, looks, requirement);
    } catch (const engine::ContentError&) {
        // A refused catalogue is the expected outcome for most inputs.
    }
    return 0;
}
