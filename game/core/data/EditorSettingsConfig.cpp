/*
 * Turns the parsed settings JSON into a config and routes a wrong shape or member type through the
 * file's Fail, so the error names the resource.
 */
#include "game/core/data/EditorSettingsConfig.h"

namespace orvo {

EditorSettingsConfig EditorSettingsConfig::FromResource(const engine::json::Json& json, const engine::ResourceFile& file) {
    if (!json.is_object()) file.Fail("expected an object");
    EditorSettingsConfig config;
    try {
        engine::json::FromJson(json, config);
    } catch (const engine::json::JsonError& e) {
        file.Fail(e.what());
    }
    return config;
}

}  // namespace orvo
