#pragma once
// The developer settings asset, built-in resource "Editor Settings Config".
//
// isLocalLoad makes panel templates and scene assets come from the developer asset folders instead of
// the asset catalogue; those folders exist only on a developer's machine, so start-up always turns it
// off and every load goes through the catalogue.
#include "engine/assets/Resources.h"
#include "engine/storage/Json.h"

namespace orvo {

struct EditorSettingsConfig {
    bool isLocalLoad = false;

    template <class V>
    void Visit(V& v) {
        v("isLocalLoad", isLocalLoad);
    }

    // The resource path of the asset.
    static constexpr const char* kResourcePath = "Editor Settings Config";

    // ContentError (naming the file) when the text is not an object or a member has the wrong type.
    static EditorSettingsConfig FromResource(const engine::json::Json& json, const engine::ResourceFile& file);
};

}  // namespace orvo
