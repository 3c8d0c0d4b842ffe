#include "engine/i18n/Localizer.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kTerms = R"({
  "languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"},
                {"name": "Thai", "code": "th", "enabled": false}],
  "terms": {
    "Hello": {"English": "Hello", "French": "Bonjour", "Thai": "สวัสดี"},
    "OnlyEnglish": {"English": "Only English"},
    "OnlyFrench": {"French": "Seulement français"}
  }
})";

class LocalizerTest : public ::testing::Test {
protected:
    void SetUp() override { loc_.SetTerms(engine::TermDatabase::FromText(kTerms, "terms.json")); }

    engine::Localizer loc_;
};

TEST_F(LocalizerTest, StartsInTheDefaultLanguageAndFallsBackToIt) {
    EXPECT_EQ(loc_.CurrentLanguage(), "English");
    ASSERT_TRUE(loc_.SetCurrentLanguage("French"));
    EXPECT_EQ(loc_.Translate("Hello"), "Bonjour");
    EXPECT_EQ(loc_.Translate("OnlyEnglish"), "Only English");
    EXPECT_EQ(loc_.Translate("OnlyFrench"), "Seulement français");
}

TEST_F(LocalizerTest, GapsShowTheTermAndAreLoggedOncePerTerm) {
    engine::LogCapture log;
    EXPECT_EQ(loc_.Translate("Nowhere"), "Nowhere");
    EXPECT_EQ(loc_.Translate("Nowhere"), "Nowhere");
    // English current: no English text and the default is English too.
    EXPECT_EQ(loc_.Translate("OnlyFrench"), "OnlyFrench");
    EXPECT_EQ(loc_.Translate("OnlyFrench"), "OnlyFrench");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "'Nowhere' is missing"), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "'OnlyFrench' has no text"), 1u);

    // New terms are new gaps: they are reported again.
    loc_.SetTerms(engine::TermDatabase::FromText(kTerms, "terms.json"));
    loc_.Translate("Nowhere");
    EXPECT_EQ(log.Count("'Nowhere' is missing"), 2u);
}

TEST_F(LocalizerTest, OnlyAnEnabledLanguageBecomesCurrent) {
    struct Case {
        const char* name;
        bool accepted;
        const char* currentAfter;
    };
    const Case cases[] = {
        {"French", true, "French"},
        {"Thai", false, "French"},     // listed but disabled
        {"Japanese", false, "French"}, // not listed
        {"french", false, "French"},   // names compare exactly
        {"English", true, "English"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loc_.SetCurrentLanguage(c.name), c.accepted) << c.name;
        EXPECT_EQ(loc_.CurrentLanguage(), c.currentAfter) << c.name;
    }
    EXPECT_TRUE(loc_.HasEnabledLanguage("French"));
    EXPECT_FALSE(loc_.HasEnabledLanguage("Thai"));
    ASSERT_EQ(loc_.Languages().size(), 3u);
    EXPECT_FALSE(loc_.Languages()[2].enabled);
}

TEST_F(LocalizerTest, LanguageChangeNotifiesLiveListenersOnly) {
    int calls = 0;
    int removedCalls = 0;
    std::vector<std::string> seen;
    auto keep = loc_.OnLanguageChanged([&] {
        ++calls;
        seen.push_back(loc_.Translate("Hello"));
    });
    auto removed = loc_.OnLanguageChanged([&] { ++removedCalls; });
    removed.Remove();
    EXPECT_FALSE(removed.Active());
    {
        auto scoped = loc_.OnLanguageChanged([&] { ++removedCalls; });
    }  // destroyed: removed as well

    loc_.SetCurrentLanguage("French");
    loc_.SetCurrentLanguage("French");    // no change, no call
    loc_.SetCurrentLanguage("Japanese");  // refused, no call
    loc_.SetCurrentLanguage("English");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"Bonjour", "Hello"}));  // listeners see the new language
    EXPECT_TRUE(keep.Active());
}

TEST_F(LocalizerTest, ListenerRemovedByAnotherDuringANotificationIsNotCalled) {
    std::optional<engine::Localizer::Subscription> second;
    int secondCalls = 0;
    int addedCalls = 0;
    std::optional<engine::Localizer::Subscription> added;
    auto first = loc_.OnLanguageChanged([&] {
        second.reset();
        if (!added) added = loc_.OnLanguageChanged([&] { ++addedCalls; });
    });
    second = loc_.OnLanguageChanged([&] { ++secondCalls; });

    loc_.SetCurrentLanguage("French");
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(addedCalls, 0);  // added during the notification: waits for the next one
    loc_.SetCurrentLanguage("English");
    EXPECT_EQ(addedCalls, 1);
}

TEST(Localizer, NewTermsKeepTheCurrentLanguageWhenTheyHaveItAndNotify) {
    engine::Localizer loc;
    EXPECT_EQ(loc.CurrentLanguage(), "");
    EXPECT_EQ(loc.Translate("Hello"), "Hello");  // nothing loaded yet

    int calls = 0;
    auto sub = loc.OnLanguageChanged([&] { ++calls; });
    loc.SetTerms(engine::TermDatabase::FromText(kTerms, "terms.json"));
    loc.SetCurrentLanguage("French");
    EXPECT_EQ(calls, 2);

    loc.SetTerms(engine::TermDatabase::FromText(kTerms, "terms.json"));
    EXPECT_EQ(loc.CurrentLanguage(), "French");
    EXPECT_EQ(calls, 3);

    // French disabled in the new terms: back to the default.
    loc.SetTerms(engine::TermDatabase::FromText(
        R"({"languages": [{"name":"English","code":"en"}, {"name":"French","code":"fr","enabled":false}],
            "terms": {}})",
        "other.json"));
    EXPECT_EQ(loc.CurrentLanguage(), "English");
}

TEST(Localizer, SubscriptionMayOutliveItsLocalizer) {
    engine::Localizer::Subscription sub;
    {
        engine::Localizer loc;
        sub = loc.OnLanguageChanged([] {});
        EXPECT_TRUE(sub.Active());
    }
    EXPECT_FALSE(sub.Active());
    sub.Remove();  // harmless
}

TEST(FixRightToLeft, LeavesTheShippedLanguagesAsTheyAre) {
    EXPECT_EQ(engine::FixRightToLeft("Bonjour"), "Bonjour");
    EXPECT_EQ(engine::FixRightToLeft("สวัสดี"), "สวัสดี");
}

}  // namespace

TEST(AppendFilled, FillsPlaceholdersInAnyOrderAndCopiesWhatHasNoArgument) {
    struct Case {
        const char* text;
        const char* filled;
    };
    const Case cases[] = {
        {"Tapped [{0}] {1}", "Tapped [3] Collect"},
        {"{1} ← {0}", "Collect ← 3"},                     // a language that turns the order round
        {"No number here", "No number here"},             // a translation that left its placeholders out
        {"{0}{0}", "33"},
        {"{2} and {9}", "{2} and {9}"},                   // no such argument: shown, never a failure
        {"{ {x} {0 {} {", "{ {x} {0 {} {"},               // braces that are no placeholder
        {"ends with {", "ends with {"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string out = "> ";
        engine::AppendFilled(out, c.text, {"3", "Collect"});
        EXPECT_EQ(out, std::string("> ") + c.filled) << c.text;
    }
}

TEST_F(LocalizerTest, FormatUsesTheTermsTextAndTheBuiltInOneOnlyWhileNoTermsAreLoaded) {
    const char* terms = R"({"languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
        "terms": {"Tapped": {"English": "Tapped [{0}] {1}", "French": "Touché [{0}] {1}"}, "Empty": {"French": ""}}})";
    loc_.SetTerms(engine::TermDatabase::FromText(terms, "terms.json"));
    ASSERT_TRUE(loc_.SetCurrentLanguage("French"));
    EXPECT_EQ(loc_.Format("Tapped", "Tapped [{0}] {1}", {"2", "OK"}), "Touché [2] OK");
    {
        engine::LogCapture log;
        EXPECT_EQ(loc_.Format("Missing", "Built in {0}", {"x"}), "Built in x") << "a gap shows the built-in text";
        EXPECT_EQ(loc_.TranslateOr("Empty", "Fallback"), "Fallback");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Localisation term"), 2u) << "and is still logged";
    }

    engine::Localizer none;
    engine::LogCapture log;
    EXPECT_EQ(none.Format("Tapped", "Tapped [{0}] {1}", {"2", "OK"}), "Tapped [2] OK");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Localisation term"), 0u) << "before the terms are read nothing is missing yet";
}
