#pragma once
// The language the device is set to, and how it is found on Linux.
//
// The game maps a handful of these to its own languages and treats every other one as English, so the
// list holds the languages a player's desktop commonly reports; anything else reads as English too.
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Arabic,
    Chinese,
    Dutch,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
};

// "French" for SystemLanguage::French: the member's name, as the game compares it.
std::string_view LanguageName(SystemLanguage language);

// A language by its name ("French", case ignored) or by a locale ("fr", "fr_FR.UTF-8"); nothing when
// the text is neither, so an option like --language can refuse it with a clear message.
std::optional<SystemLanguage> ParseLanguage(std::string_view text);

// The language of a POSIX locale text: "fr_FR.UTF-8" and "fr" give French, "pt_BR" Portuguese.
// "C", "POSIX", an empty text and a language outside the list give English, as a system without a
// known language does.
SystemLanguage LanguageFromLocale(std::string_view locale);

// Reads a variable of the environment; null when unset.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The language of the environment, looked up the way message catalogues choose one: the first entry of
// LANGUAGE (a colon-separated list), else LC_ALL, else LC_MESSAGES, else LANG; the first of them that is
// set and not empty decides. Nothing set gives English. `lookup` defaults to the process environment.
SystemLanguage LanguageFromEnvironment(const EnvironmentLookup& lookup = {});

}  // namespace engine
