/*
 * Maps language names and locale texts to the supported languages through one table. Both the
 * strict path (ParseLanguage, which can return nothing) and the lenient one (LanguageFromLocale,
 * which falls back to English) share FromLocale. The environment lookup picks a single variable's
 * value and sends it down the lenient path.
 */
#include "engine/device/SystemLanguage.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine {
namespace {

struct LanguageEntry {
    SystemLanguage language;
    std::string_view name;
    std::string_view code;  // ISO 639-1, as locales spell it
};

constexpr std::array kLanguages{
    LanguageEntry{SystemLanguage::Arabic, "Arabic", "ar"},
    LanguageEntry{SystemLanguage::Chinese, "Chinese", "zh"},
    LanguageEntry{SystemLanguage::Dutch, "Dutch", "nl"},
    LanguageEntry{SystemLanguage::English, "English", "en"},
    LanguageEntry{SystemLanguage::French, "French", "fr"},
    LanguageEntry{SystemLanguage::German, "German", "de"},
    LanguageEntry{SystemLanguage::Indonesian, "Indonesian", "id"},
    LanguageEntry{SystemLanguage::Italian, "Italian", "it"},
    LanguageEntry{SystemLanguage::Japanese, "Japanese", "ja"},
    LanguageEntry{SystemLanguage::Korean, "Korean", "ko"},
    LanguageEntry{SystemLanguage::Polish, "Polish", "pl"},
    LanguageEntry{SystemLanguage::Portuguese, "Portuguese", "pt"},
    LanguageEntry{SystemLanguage::Russian, "Russian", "ru"},
    LanguageEntry{SystemLanguage::Spanish, "Spanish", "es"},
    LanguageEntry{SystemLanguage::Thai, "Thai", "th"},
    LanguageEntry{SystemLanguage::Turkish, "Turkish", "tr"},
    LanguageEntry{SystemLanguage::Vietnamese, "Vietnamese", "vi"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "fr_FR.UTF-8@euro" -> "fr": the language part of a locale, lower case.
std::string LocaleCode(std::string_view locale) {
    // Without a separator, end is npos and substr keeps the whole text, so a bare "fr" works too.
    std::size_t end = locale.find_first_of("_-.@");
    return Lower(locale.substr(0, end));
}

std::optional<SystemLanguage> FromLocale(std::string_view locale) {
    std::string code = LocaleCode(locale);
    if (code == "in") code = "id";  // the older code of Indonesian, still found in some locales
    // "C" and "POSIX" arrive here as "c" and "posix", match no code and so yield nothing.
    for (const auto& entry : kLanguages) {
        if (entry.code == code) return entry.language;
    }
    return std::nullopt;
}

std::string_view FirstListEntry(std::string_view list) {
    while (!list.empty()) {
        std::size_t colon = list.find(':');
        std::string_view entry = list.substr(0, colon);
        // Empty entries are skipped: ":pt_BR:en" gives "pt_BR". The result is a view into the
        // caller's text, not a copy.
        if (!entry.empty()) return entry;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return {};
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
    for (const auto& entry : kLanguages) {
        if (entry.language == language) return entry.name;
    }
    return "English";
}

std::optional<SystemLanguage> ParseLanguage(std::string_view text) {
    std::string lowered = Lower(text);
    // Names are tried before locales. A full name such as "french" equals no two-letter code, so
    // it has to be matched here.
    for (const auto& entry : kLanguages) {
        if (Lower(entry.name) == lowered) return entry.language;
    }
    return FromLocale(text);
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
    return FromLocale(locale).value_or(SystemLanguage::English);
}

SystemLanguage LanguageFromEnvironment(const EnvironmentLookup& lookup) {
    auto get = [&](const char* name) -> std::string_view {
        const char* value = lookup ? lookup(name) : std::getenv(name);
        return value ? std::string_view(value) : std::string_view();
    };
    // The first non-empty value settles the matter even if its language is not in the table:
    // "sv:fr" gives English, because the later "fr" is not tried and neither are the variables
    // below.
    if (std::string_view first = FirstListEntry(get("LANGUAGE")); !first.empty()) return LanguageFromLocale(first);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (std::string_view value = get(name); !value.empty()) return LanguageFromLocale(value);
    }
    return SystemLanguage::English;
}

}  // namespace engine
