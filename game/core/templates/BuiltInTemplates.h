#pragma once
// Built-in templates made in code and reached by resource path ("UI/UI Manager", "UI/InitLoadingPanel").
//
// The built-in resources (engine/assets/Resources.h) are data files; the few built-in objects that code
// instantiates synchronously by path (the UI root, the boot bar) are C++ builders instead, registered
// here under their path at start-up. A template is built on first use and kept for the rest of the
// Runtime's life (the cache holds a handle, so a new Runtime builds it again). Main thread only.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Object.h"

#include <string>

namespace orvo {

class BuiltInTemplates {
public:
    // Registers (or replaces) the builder of `path`; a template already built for it is forgotten.
    static void Register(const std::string& path, engine::TemplateBuilder builder);
    static bool Has(const std::string& path);
    // A new instance of the template at `path` under `parent` (none: a root of the active scene),
    // keeping its local layout; nullptr, with an error in the log, when nothing is registered there.
    static engine::Object* Instantiate(const std::string& path, engine::Object* parent = nullptr);
    // Forgets every builder and template (tests).
    static void Reset();
};

}  // namespace orvo
