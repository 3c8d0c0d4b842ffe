/*
 * Turns the "Sdk Settings" resource into checked ad keys and keeps one copy for the process. Get
 * loads on first use, FromResource checks the form of each key, and a failed load leaves empty
 * keys that the wrapper tests for.
 */
#include "game/economy/ads/AdsSdkSettings.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace orvo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); }
bool IsLowerAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z'); }
// The size test also rejects an empty value, which all_of alone would accept.
bool Is(std::string_view text, std::size_t size, bool (*accept)(char)) {
    return text.size() == size && std::all_of(text.begin(), text.end(), accept);
}

// prefix, 16 digits, '/', 10 digits; the prefix is any non-empty text without a slash.
bool IsNetworkUnitId(std::string_view id) {
    const std::size_t slash = id.find('/');
    // 17 is the 16 digits plus at least one prefix character, which also keeps `slash - 16` from
    // wrapping. In "sim-pub-0000000000000000/0000000001" the slash is at 24, so the prefix is the
    // first 8 characters.
    if (slash == std::string_view::npos || slash < 17) return false;
    const std::string_view prefix = id.substr(0, slash - 16);
    return prefix.find('/') == std::string_view::npos && Is(id.substr(slash - 16, 16), 16, IsDigit) &&
           Is(id.substr(slash + 1), 10, IsDigit);
}

// An empty optional means not loaded yet, which differs from loaded with empty keys.
std::optional<AdsSdkSettings>& Kept() {
    static std::optional<AdsSdkSettings> kept;
    return kept;
}

}  // namespace

AdsSdkSettings AdsSdkSettings::FromResource(const engine::json::Json& json, const engine::ResourceFile& file) {
    if (!json.is_object()) file.Fail("expected an object");
    AdsSdkSettings settings;
    try {
        engine::json::FromJson(json, settings);
    } catch (const engine::json::JsonError& e) {
        file.Fail(e.what());
    }
    if (!Is(settings.AppKey, 9, IsLowerHex)) file.Fail("AppKey must be 9 lowercase hexadecimal characters");
    const std::pair<const char*, const std::string*> units[] = {
        {"BannerKey", &settings.BannerKey},
        {"InterstitialKey", &settings.InterstitialKey},
        {"RewardedKey", &settings.RewardedKey},
    };
    for (const auto& [name, value] : units) {
        if (!Is(*value, 16, IsLowerAlnum)) file.Fail(std::string(name) + " must be 16 lowercase letters and digits");
    }
    if (!IsNetworkUnitId(settings._adUnitId)) {
        file.Fail("_adUnitId must be a prefix, 16 digits, a slash and 10 digits");
    }
    return settings;
}

const AdsSdkSettings& AdsSdkSettings::Get() {
    std::optional<AdsSdkSettings>& kept = Kept();
    if (!kept) {
        try {
            kept = engine::Resources::Load<AdsSdkSettings>(kResourcePath);
        } catch (const engine::ContentError& e) {
            engine::Log::Error(std::string("Ad SDK keys unavailable: ") + e.what());
            // Storing empty keys counts as loaded, so a failure is logged once and not retried
            // until Reset.
            kept = AdsSdkSettings{};
        }
    }
    return *kept;
}

// References from an earlier Get point into this optional and must not be used afterwards.
void AdsSdkSettings::Reset() { Kept().reset(); }

}  // namespace orvo
