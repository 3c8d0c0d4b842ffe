#pragma once
// Registration of the core's templates, called once by the start-up after the asset catalogue exists.
//
// How templates are reached:
//   - Panels are asset-catalogue keys: a panel's template is registered under its PanelName member's
//     name, catalogue.RegisterTemplate(std::string(PanelNameText(PanelName::ShopPanel)), BuildShopPanel),
//     where the builder returns an Object::CreateTemplate root carrying the panel's UIBase component
//     (with _sortingLayer and _orderInLayer set). UIManager::Open instantiates it by that key.
//   - Built-in objects instantiated synchronously by path ("UI/UI Manager") are registered in
//     BuiltInTemplates (BuiltInTemplates.h) under that path.
// Each subsystem offers its own Register...Templates(catalogue) in its templates/ folder.
#include "engine/assets/AssetCatalogue.h"

namespace orvo {

// The UI root at built-in path "UI/UI Manager", and the core's panels in `catalogue`
// (GameSettingsPanel). std::logic_error when a key is already registered in the catalogue.
void RegisterCoreTemplates(engine::AssetCatalogue& catalogue);

}  // namespace orvo
