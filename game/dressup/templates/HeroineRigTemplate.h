#pragma once
// The heroine rig of the main scene: a skeleton, the outfit and hair she wears in the template ("suit1"
// and "hair_000"), her face and eyes, and the look applier with its binder and an empty lock.
//
// Wearable content must name its bones like HeroineBoneNames() (content/README.md).
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace orvo {

// The rig's bones, root first; each is the child of the one before it.
const std::vector<std::string>& HeroineBoneNames();
// Builds the rig "Heroine" under `parent` (a template's object) and returns it.
engine::Object& BuildHeroineRig(engine::Object& parent);

}  // namespace orvo
