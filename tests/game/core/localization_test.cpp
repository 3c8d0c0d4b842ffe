/*
 * Maps device languages to library names and dialogue codes and back, then applies them and reads
 * the effect from both receivers. The fixture loads a small term list into the shared localiser
 * and replaces the dialogue hook with one that records the code it gets. SetLanguage is expected
 * to drive the two independently: the localiser refuses a language it lacks or has disabled, while
 * the hook still receives the code. Localiser, hook and device are shared by the process, so they
 * are put back after each test.
 */
#include "game/core/LocalizationManager.h"

#include "engine/device/Device.h"
#include "engine/i18n/Localizer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::SystemLanguage;
using orvo::Localization::LocalizationManager;

// English first (the default), French enabled, German listed but disabled; no Thai at all.
constexpr const char* kTerms = R"({
  "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"},
                {"name": "German", "code": "de", "enabled": false}, {"name": "Klingon", "code": "tlh"}],
  "terms": {"Hello": {"English": "Hello", "French": "Bonjour"}}
})";

// Each test starts with English current, the first language of the list, and with no dialogue code
// recorded.
class LanguageMapping : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Localizer::Shared().SetTerms(engine::TermDatabase::FromText(kTerms, "terms.json"));
        // The code arrives as a view, so it is copied into a string that stays valid after the
        // call.
        LocalizationManager::setDialogueLanguage = [this](std::string_view code) { dialogue = std::string(code); };
    }
    void TearDown() override {
        engine::Localizer::Shared().SetTerms(engine::TermDatabase{});
        // The hook captures this fixture, so leaving it set would let a later SetLanguage write
        // into a destroyed object.
        LocalizationManager::setDialogueLanguage = nullptr;
        engine::Device::Instance().Reset();
    }
    // Empty means the hook was not called, which an empty string could not tell from a call with
    // an empty code.
    std::optional<std::string> dialogue;
};

// The mapping does not ask what the library offers: German is disabled and Thai is absent in the
// term list, yet both give their own name and code. A language without a mapping gives "English"
// and "en" together, as Japanese does.
TEST_F(LanguageMapping, DeviceLanguageGivesTheLibraryNameAndTheDialogueCode) {
    struct Case {
        SystemLanguage language;
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        {SystemLanguage::French, "French", "fr"},         {SystemLanguage::German, "German", "de"},
        {SystemLanguage::Indonesian, "Indonesian", "id"}, {SystemLanguage::Italian, "Italian", "it"},
        {SystemLanguage::Portuguese, "Portuguese", "pt"}, {SystemLanguage::Russian, "Russian", "ru"},
        {SystemLanguage::Spanish, "Spanish", "es"},       {SystemLanguage::Thai, "Thai", "th"},
        {SystemLanguage::Vietnamese, "Vietnamese", "vi"}, {SystemLanguage::English, "English", "en"},
        {SystemLanguage::Chinese, "English", "en"},       {SystemLanguage::Japanese, "English", "en"},
        {SystemLanguage::Arabic, "English", "en"},
    };
    for (const Case& c : cases) {
        // Several cases share the name "English", so this trace narrows a failure to that group
        // and not to one row.
        SCOPED_TRACE(c.name);
        const LocalizationManager::LanguageData data = LocalizationManager::GetLanguageName(c.language);
        EXPECT_EQ(data.languageName, c.name);
        EXPECT_EQ(data.dialogueLanguage, c.code);
    }
}

// The comparison is exact: "french" differs in case and "French " has a trailing space, so neither
// is French. "Chinese" names a language the enumeration has, but it is not mapped, so it too
// becomes English.
TEST_F(LanguageMapping, NamesMapBackExactlyAndEverythingElseIsEnglish) {
    struct Case {
        const char* name;
        SystemLanguage expected;
    };
    const Case cases[] = {
        {"French", SystemLanguage::French}, {"Vietnamese", SystemLanguage::Vietnamese},
        {"Thai", SystemLanguage::Thai},     {"english", SystemLanguage::English},
        {"French ", SystemLanguage::English}, {"french", SystemLanguage::English},
        {"Chinese", SystemLanguage::English}, {"", SystemLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LocalizationManager::GetLanguage(c.name), c.expected);
    }
}

TEST_F(LanguageMapping, SetLanguageSwitchesTheLibraryOnlyToAnEnabledLanguageButAlwaysTheDialogue) {
    struct Case {
        SystemLanguage language;
        const char* libraryAfter;
        const char* dialogueCode;
    };
    // Run in order: each starts from the language the previous one left.
    const Case cases[] = {
        {SystemLanguage::French, "French", "fr"},
        {SystemLanguage::Thai, "French", "th"},    // not in the library: it keeps French
        {SystemLanguage::German, "French", "de"},  // listed but disabled
        {SystemLanguage::Japanese, "English", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialogueCode);
        // Without this, a call that skipped the hook could pass on the code left by the case
        // before.
        dialogue.reset();
        LocalizationManager::SetLanguage(c.language);
        EXPECT_EQ(engine::Localizer::Shared().CurrentLanguage(), c.libraryAfter);
        // An empty optional equals no string, so a hook that was not called fails here.
        EXPECT_EQ(dialogue, c.dialogueCode);
    }
}

TEST_F(LanguageMapping, InitAppliesTheDeviceLanguage) {
    // The language comes from the device alone; Init takes no argument.
    engine::Device::Instance().SetLanguage(SystemLanguage::French);
    LocalizationManager::Init();
    EXPECT_EQ(engine::Localizer::Shared().CurrentLanguage(), "French");
    // The translated word shows that the switch reached the lookup and not just the reported name.
    EXPECT_EQ(engine::Localizer::Shared().Translate("Hello"), "Bonjour");
    EXPECT_EQ(dialogue, "fr");
}

TEST_F(LanguageMapping, WithoutTheDialogueSeamOnlyTheLibraryChanges) {
    // SetLanguage has to check for an empty hook before calling it; the library must still switch.
    LocalizationManager::setDialogueLanguage = nullptr;
    LocalizationManager::SetLanguage(SystemLanguage::French);
    EXPECT_EQ(engine::Localizer::Shared().CurrentLanguage(), "French");
}

TEST_F(LanguageMapping, AllLanguagesFollowTheLibraryOrderThroughTheInverseMapping) {
    // German is listed although disabled. Klingon has no inverse mapping and becomes English, so
    // the four library entries give four results with English twice: duplicates are kept.
    EXPECT_EQ(LocalizationManager::GetAllLanguages(),
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::French, SystemLanguage::German,
                                           SystemLanguage::English}));
}

}  // namespace
