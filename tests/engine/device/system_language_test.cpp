/*
 * Checks how a system language is chosen from a locale text, from environment variables and from a
 * language name. LanguageFromLocale always settles on a language in these cases, with English as
 * the fallback, while ParseLanguage gives no value for text it does not know. The environment
 * tests pass in their own lookup, so the results do not depend on the machine.
 */
#include "engine/device/SystemLanguage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::SystemLanguage;

struct LocaleCase {
    const char* locale;
    SystemLanguage expected;
};

TEST(SystemLanguage, LocaleTextsMapToLanguages) {
    // The code before the first '_', '.' or '@' decides, in either letter case: "pt_PT.UTF-8@euro"
    // comes down to "pt". Region, encoding and modifier change nothing.
    const LocaleCase cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"fr", SystemLanguage::French},
        {"pt_BR", SystemLanguage::Portuguese},
        {"pt_PT.UTF-8@euro", SystemLanguage::Portuguese},
        {"de_DE@euro", SystemLanguage::German},
        {"es_MX.utf8", SystemLanguage::Spanish},
        {"it_IT", SystemLanguage::Italian},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"id_ID", SystemLanguage::Indonesian},
        {"in_ID", SystemLanguage::Indonesian},  // the older code
        {"th_TH.UTF-8", SystemLanguage::Thai},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"zh_CN.UTF-8", SystemLanguage::Chinese},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"FR_fr", SystemLanguage::French},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"xx_YY", SystemLanguage::English},  // unknown
        {"french", SystemLanguage::English},  // a name is not a locale
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.expected) << "locale '" << c.locale << "'";
    }
}

// The map holds the variables that are set. One left out is unset, which is a different input from
// one set to an empty text, though both must lead to the same result.
struct EnvironmentCase {
    std::map<std::string, std::string> env;
    SystemLanguage expected;
};

TEST(SystemLanguage, EnvironmentPrecedence) {
    // LANGUAGE goes before LC_ALL, then LC_MESSAGES, then LANG. With LANG fr_FR, LC_ALL it_IT and
    // LANGUAGE "pt_BR:en", the first entry of the LANGUAGE list wins and gives Portuguese.
    const EnvironmentCase cases[] = {
        {{}, SystemLanguage::English},
        {{{"LANG", "fr_FR.UTF-8"}}, SystemLanguage::French},
        {{{"LANG", "C"}}, SystemLanguage::English},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, SystemLanguage::German},
        {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "it_IT"}}, SystemLanguage::Italian},
        {{{"LANG", "fr_FR"}, {"LC_ALL", "it_IT"}, {"LANGUAGE", "pt_BR:en"}}, SystemLanguage::Portuguese},
        {{{"LANGUAGE", ":ru:en"}}, SystemLanguage::Russian},  // empty entries are skipped
        {{{"LANG", "es_ES"}, {"LC_ALL", ""}, {"LANGUAGE", ""}}, SystemLanguage::Spanish},  // empty means unset
        {{{"LANG", "ja_JP.UTF-8"}}, SystemLanguage::Japanese},
    };
    for (const auto& c : cases) {
        // Stands in for getenv: null for an unset name, otherwise a pointer into the case's own
        // string, which stays valid while the table lives.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string described;
        for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
        EXPECT_EQ(engine::LanguageFromEnvironment(lookup), c.expected) << described;
    }
}

TEST(SystemLanguage, ParseTakesNamesAndLocalesAndRefusesTheRest) {
    EXPECT_EQ(engine::ParseLanguage("French"), SystemLanguage::French);
    EXPECT_EQ(engine::ParseLanguage("vietnamese"), SystemLanguage::Vietnamese);
    EXPECT_EQ(engine::ParseLanguage("pt_BR"), SystemLanguage::Portuguese);
    EXPECT_EQ(engine::ParseLanguage("en"), SystemLanguage::English);
    EXPECT_EQ(engine::ParseLanguage("Klingon"), std::nullopt);
    EXPECT_EQ(engine::ParseLanguage(""), std::nullopt);
    // "C" is a valid locale that means English in LanguageFromLocale, but it names no language, so
    // parsing refuses it.
    EXPECT_EQ(engine::ParseLanguage("C"), std::nullopt);
}

TEST(SystemLanguage, NamesAreMemberNamesAndReadBack) {
    for (auto language : {SystemLanguage::English, SystemLanguage::French, SystemLanguage::Indonesian,
                          SystemLanguage::Vietnamese, SystemLanguage::Chinese}) {
        // A name that is written out must read back as the same language, so names can be stored
        // as text.
        EXPECT_EQ(engine::ParseLanguage(engine::LanguageName(language)), language);
    }
    EXPECT_EQ(engine::LanguageName(SystemLanguage::Portuguese), "Portuguese");
}

}  // namespace
