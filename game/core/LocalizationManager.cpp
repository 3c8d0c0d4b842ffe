/*
 * Translates between the device's language, the localiser's names and the dialogue engine's codes
 * through one table. SetLanguage looks up the pair once and hands one half to each system, so both
 * follow the same choice. Lookups in either direction fall back to English.
 */
#include "game/core/LocalizationManager.h"

#include "engine/device/Device.h"
#include "engine/i18n/Localizer.h"

#include <array>

namespace orvo::Localization {

namespace {
struct Mapping {
    engine::SystemLanguage language;
    std::string_view name;
    std::string_view code;
};

// English has no row because it is the fallback of both lookups. A new language needs just a row
// here, with the name spelled exactly as in the localiser.
constexpr std::array<Mapping, 9> kMappings{{
    {engine::SystemLanguage::French, "French", "fr"},
    {engine::SystemLanguage::German, "German", "de"},
    {engine::SystemLanguage::Indonesian, "Indonesian", "id"},
    {engine::SystemLanguage::Italian, "Italian", "it"},
    {engine::SystemLanguage::Portuguese, "Portuguese", "pt"},
    {engine::SystemLanguage::Russian, "Russian", "ru"},
    {engine::SystemLanguage::Spanish, "Spanish", "es"},
    {engine::SystemLanguage::Thai, "Thai", "th"},
    {engine::SystemLanguage::Vietnamese, "Vietnamese", "vi"},
}};
}  // namespace

void LocalizationManager::Init() { SetLanguage(engine::Device::Instance().Language()); }

void LocalizationManager::SetLanguage(engine::SystemLanguage language) {
    const LanguageData data = GetLanguageName(language);
    // Refused (the localiser keeps its language) when it has no enabled language of that name.
    engine::Localizer::Shared().SetCurrentLanguage(data.languageName);
    // Runs even if the localiser refused the name, so the two can differ. The code is not kept
    // here for a hook that is set later.
    if (setDialogueLanguage) setDialogueLanguage(data.dialogueLanguage);
}

LocalizationManager::LanguageData LocalizationManager::GetLanguageName(engine::SystemLanguage language) {
    for (const Mapping& mapping : kMappings) {
        if (mapping.language == language) return {std::string(mapping.name), std::string(mapping.code)};
    }
    return {"English", "en"};
}

engine::SystemLanguage LocalizationManager::GetLanguage(std::string_view name) {
    for (const Mapping& mapping : kMappings) {
        if (mapping.name == name) return mapping.language;
    }
    return engine::SystemLanguage::English;
}

std::vector<engine::SystemLanguage> LocalizationManager::GetAllLanguages() {
    std::vector<engine::SystemLanguage> languages;
    for (const engine::Language& language : engine::Localizer::Shared().Languages()) {
        // Names outside the table become English, so the result can repeat: English, French, Dutch
        // gives English, French, English.
        languages.push_back(GetLanguage(language.name));
    }
    return languages;
}

}  // namespace orvo::Localization
