#pragma once
// Registration of the economy's templates, called once by the start-up after the asset catalogue exists
// (see game/core/templates/CoreTemplates.h for how templates are reached).
#include "engine/assets/AssetCatalogue.h"

namespace orvo {

// The economy's panels in `catalogue` (CurrencyPanel). std::logic_error when a key is already registered.
void RegisterEconomyTemplates(engine::AssetCatalogue& catalogue);

}  // namespace orvo
