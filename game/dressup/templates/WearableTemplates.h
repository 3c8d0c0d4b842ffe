#pragma once
// The wearable templates (builder kind "wearable"): an outfit, a body or a hair style read from its
// content file (format: content/README.md), with its own copy of the bones its meshes are bent by.
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/Resources.h"
#include "engine/core/Object.h"
#include "engine/storage/Json.h"

namespace orvo {

// ContentError (naming the file) for a fault in the file.
engine::Object& BuildWearableTemplate(const engine::json::Json& content, const engine::ResourceFile& file);
// Registers the builder kind "wearable"; before the manifest is read.
void RegisterWearableBuilder(engine::AssetCatalogue& catalogue);

}  // namespace orvo
