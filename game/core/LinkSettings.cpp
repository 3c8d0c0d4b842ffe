/*
 * Reads the link settings and brings the cross-promotion base into one form, an address ending in
 * a slash, so that file names can be appended directly. Also holds the check for web links.
 */
#include "game/core/LinkSettings.h"

#include <filesystem>

namespace orvo {

std::string WithTrailingSlash(std::string base) {
    if (!base.empty() && base.back() != '/') base.push_back('/');
    return base;
}

bool IsWebLink(std::string_view url) {
    const auto starts = [url](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            const char c = url[i];
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower != prefix[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

LinkSettings LinkSettings::FromResource(const engine::json::Json& json, const engine::ResourceFile& file) {
    if (!json.is_object()) file.Fail("expected an object");
    LinkSettings settings;
    try {
        engine::json::FromJson(json, settings);
    } catch (const engine::json::JsonError& e) {
        file.Fail(e.what());
    }
    std::string& base = settings.crossPromoteBaseURL;
    if (!base.empty() && base.find("://") == std::string::npos) {
        const std::filesystem::path folder = std::filesystem::absolute(engine::Resources::Root() / base);
        base = "file://" + folder.lexically_normal().string();
    }
    base = WithTrailingSlash(base);
    return settings;
}

LinkSettings LinkSettings::Load() { return engine::Resources::Load<LinkSettings>(kResourcePath); }

LinkSettings& LinkSettings::Current() {
    static LinkSettings current;
    return current;
}

}  // namespace orvo
