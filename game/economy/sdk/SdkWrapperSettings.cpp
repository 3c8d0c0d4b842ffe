/*
 * Turns the settings resource into a checked SdkWrapperSettings and stops at the first broken
 * rule, reported through the resource file so that the error names it. Shape and types are checked
 * first, then presence, then the form of the ad network's two values.
 */
#include "game/economy/sdk/SdkWrapperSettings.h"

#include <algorithm>
#include <string_view>

namespace orvo {
namespace {

// True for an empty text as well, so the length tests below must stay beside it.
bool AllOf(std::string_view text, bool (*accept)(char)) { return std::all_of(text.begin(), text.end(), accept); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }

}  // namespace

SdkWrapperSettings SdkWrapperSettings::FromResource(const engine::json::Json& json, const engine::ResourceFile& file) {
    if (!json.is_object()) file.Fail("expected an object");
    SdkWrapperSettings settings;
    try {
        engine::json::FromJson(json, settings);
    } catch (const engine::json::JsonError& e) {
        file.Fail(e.what());
    }
    // A name is paired with its value so that the error can say which setting is absent.
    const std::pair<const char*, const std::string*> required[] = {
        {"mtgAppId", &settings.mtgAppId},
        {"mtgAppKey", &settings.mtgAppKey},
        {"attributionApiKey", &settings.attributionApiKey},
        {"attributionSecret", &settings.attributionSecret},
        {"socialAppId", &settings.socialAppId},
        {"socialClientToken", &settings.socialClientToken},
    };
    for (const auto& [name, value] : required) {
        if (value->empty()) file.Fail(std::string(name) + " is missing or empty");
    }
    // Runs after the presence check, so an empty id is reported as missing, not as malformed.
    // "12345" fails on length, "12a456" on its letter.
    if (settings.mtgAppId.size() != 6 || !AllOf(settings.mtgAppId, IsDigit)) {
        file.Fail("mtgAppId must be 6 decimal digits");
    }
    if (settings.mtgAppKey.size() != 32 || !AllOf(settings.mtgAppKey, IsLowerHex)) {
        file.Fail("mtgAppKey must be 32 lowercase hexadecimal characters");
    }
    return settings;
}

SdkWrapperSettings SdkWrapperSettings::Load() { return engine::Resources::Load<SdkWrapperSettings>(kResourcePath); }

}  // namespace orvo
