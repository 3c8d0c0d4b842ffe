#pragma once
// MaterialReplacer: swaps chosen materials on renderers and puts them back, from timeline signals or UI
// events. Before its first frame it keeps a copy of each record's renderer material list; Replace puts
// replacementMaterial wherever originalMaterial sits in that renderer's list (every occurrence); Restore
// gives each renderer the list kept before the first frame, however many swaps came between. A record
// without a renderer is skipped.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Material.h"

#include <memory>
#include <vector>

namespace orvo {

struct MaterialReplacement {
    engine::Handle<engine::Renderer> targetRenderer;
    std::shared_ptr<engine::Material> originalMaterial;
    std::shared_ptr<engine::Material> replacementMaterial;
};

class MaterialReplacer : public engine::Cloneable<MaterialReplacer, engine::Behaviour> {
public:
    std::vector<MaterialReplacement> materialReplacements;  // set by the template
    // One list per record, captured before the first frame (empty for a record without a renderer).
    std::vector<std::vector<std::shared_ptr<engine::Material>>> originalMaterials;

    void ReplaceMaterials();
    void RestoreOriginalMaterials();

    void OnBeforeFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
