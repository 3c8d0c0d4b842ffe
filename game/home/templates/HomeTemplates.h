#pragma once
// Registers the home subsystem's panel templates in the asset catalogue.
#include "engine/assets/AssetCatalogue.h"

namespace orvo {

void RegisterHomeTemplates(engine::AssetCatalogue& catalogue);

}  // namespace orvo
