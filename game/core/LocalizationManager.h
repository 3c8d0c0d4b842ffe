#pragma once
// The device language mapped to the language of the text localiser and to the language code of the
// dialogue engine.
//
//     device language   localiser language   dialogue code
//     French            "French"             "fr"
//     German            "German"             "de"
//     Indonesian        "Indonesian"         "id"
//     Italian           "Italian"            "it"
//     Portuguese        "Portuguese"         "pt"
//     Russian           "Russian"            "ru"
//     Spanish           "Spanish"            "es"
//     Thai              "Thai"               "th"
//     Vietnamese        "Vietnamese"         "vi"
//     any other         "English"            "en"
// Main thread only. The localiser is engine::Localizer::Shared().
#include "engine/device/SystemLanguage.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvo::Localization {

class LocalizationManager {
public:
    struct LanguageData {
        LanguageData(std::string languageName, std::string dialogueLanguage)
            : languageName(std::move(languageName)), dialogueLanguage(std::move(dialogueLanguage)) {}

        std::string languageName;      // the localiser's language name ("French")
        std::string dialogueLanguage;  // the dialogue engine's language code ("fr")
    };

    // SetLanguage(the device's language). Called once at start-up.
    static void Init();
    // Makes the mapped language current in the localiser when it has it enabled (otherwise the
    // localiser keeps its language), and always sets the dialogue engine's language code.
    static void SetLanguage(engine::SystemLanguage language);

    // The table above.
    static LanguageData GetLanguageName(engine::SystemLanguage language);
    // The inverse for the nine names of the table, compared exactly; any other name gives English.
    static engine::SystemLanguage GetLanguage(std::string_view name);
    // Every language of the localiser, in its order, each through GetLanguage (the developer panel's
    // language list).
    static std::vector<engine::SystemLanguage> GetAllLanguages();

    // ---- seams --------------------------------------------------------------------------------------
    // Sets the dialogue engine's language code; invoked only when set. The story player sets it when the
    // dialogue engine comes up.
    static inline std::function<void(std::string_view code)> setDialogueLanguage;
};

}  // namespace orvo::Localization
