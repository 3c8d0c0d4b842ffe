/*
 * Rewrites renderers' shared material lists record by record and, on restore, writes back whole
 * the lists kept before the first frame, which also undoes other code's changes to those lists.
 */
#include "game/core/helpers/MaterialReplacer.h"

namespace orvo {

void MaterialReplacer::OnBeforeFirstFrame() {
    originalMaterials.clear();
    originalMaterials.reserve(materialReplacements.size());
    for (const MaterialReplacement& record : materialReplacements) {
        // A record without a renderer still gets an empty list, so that originalMaterials[i] keeps
        // matching materialReplacements[i].
        originalMaterials.push_back(record.targetRenderer ? record.targetRenderer->sharedMaterials()
                                                          : std::vector<std::shared_ptr<engine::Material>>{});
    }
}

void MaterialReplacer::ReplaceMaterials() {
    for (const MaterialReplacement& record : materialReplacements) {
        if (!record.targetRenderer) continue;
        // The list is read afresh for each record, so records on one renderer build on each other:
        // {A, B, A} with A to C becomes {C, B, C}, and a later record C to D makes it {D, B, D}.
        std::vector<std::shared_ptr<engine::Material>> list = record.targetRenderer->sharedMaterials();
        for (auto& material : list) {
            if (material == record.originalMaterial) material = record.replacementMaterial;
        }
        record.targetRenderer->SetSharedMaterials(list);
    }
}

void MaterialReplacer::RestoreOriginalMaterials() {
    for (std::size_t i = 0; i < materialReplacements.size(); ++i) {
        const MaterialReplacement& record = materialReplacements[i];
        // A record added after the first frame has nothing kept to go back to.
        if (!record.targetRenderer || i >= originalMaterials.size()) continue;
        record.targetRenderer->SetSharedMaterials(originalMaterials[i]);
    }
}

void MaterialReplacer::RemapReferences(const engine::CloneMap& map) {
    for (MaterialReplacement& record : materialReplacements) record.targetRenderer = map.Remap(record.targetRenderer);
}

}  // namespace orvo
