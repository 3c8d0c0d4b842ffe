#include "engine/i18n/TermDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

engine::TermDatabase LoadFile(const std::filesystem::path& root, const std::string& relative) {
    engine::ResourceFile file(root, relative);
    return engine::TermDatabase::FromResource(file.ReadJson(relative), file);
}

TEST(BundledTerms, ListTheTenLanguagesWithEnglishAsDefault) {
    const auto db = LoadFile(std::filesystem::path(ORVO_SOURCE_DIR) / "content", "i18n/terms.json");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"English", "en"}, {"French", "fr"},     {"German", "de"}, {"Indonesian", "id"}, {"Italian", "it"},
        {"Portuguese", "pt"}, {"Russian", "ru"}, {"Spanish", "es"}, {"Thai", "th"},       {"Vietnamese", "vi"}};
    ASSERT_EQ(db.Languages().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(db.Languages()[i].name, expected[i].first);
        EXPECT_EQ(db.Languages()[i].code, expected[i].second);
        EXPECT_TRUE(db.Languages()[i].enabled) << expected[i].first;
    }
}

TEST(BundledTerms, EveryTermHasTextInEveryLanguage) {
    const auto db = LoadFile(std::filesystem::path(ORVO_SOURCE_DIR) / "content", "i18n/terms.json");
    ASSERT_GT(db.TermCount(), 0u);
    for (std::string_view term : db.TermKeys()) {
        for (std::size_t lang = 0; lang < db.Languages().size(); ++lang) {
            EXPECT_FALSE(db.Text(term, lang).empty()) << term << " lacks " << db.Languages()[lang].name;
        }
    }
}

TEST(BundledTerms, HoldEveryTermTheGameAsksFor) {
    const auto db = LoadFile(std::filesystem::path(ORVO_SOURCE_DIR) / "content", "i18n/terms.json");
    std::vector<std::string> wanted = {
        // toasts
        "Not enough gems", "Not enough cash", "Max Look AD Count", "Max Purchase Count", "WaitToUnlock",
        "Before playing this game, you have to accept our Terms of Service.",
        // tutorial hints
        "CatFeedGuide", "CatMoodGuide", "SelectOutfit", "GetMoreStars", "TapAny",
        // room names
        "infrastructure", "Pets", "bedroom", "bathroom", "cloakroom", "kitchen", "diningRoom", "livingRoom",
        "foyer"};
    for (int i = 1; i <= 10; ++i) wanted.push_back("LoveTalk" + std::to_string(i));  // boot-bar tips
    for (const std::string& term : wanted) EXPECT_TRUE(db.HasTerm(term)) << term;
}

// Each broken file must be refused with its own name and a message that points at the fault.
class BadTermsFile : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::path(ORVO_TEST_BINARY_DIR) / "i18n_fixtures" /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "i18n");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    // The fault the loader reports for this file text (fails the test when it loads).
    std::string FaultOf(const std::string& text) {
        std::ofstream(root_ / "i18n" / "bad.json", std::ios::binary) << text;
        try {
            LoadFile(root_, "i18n/bad.json");
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.File(), "i18n/bad.json");
            return e.Fault();
        }
        ADD_FAILURE() << "loaded: " << text;
        return {};
    }

    std::filesystem::path root_;
};

TEST_F(BadTermsFile, IsRefusedNamingTheFault) {
    const std::string en = R"({"name":"English","code":"en"})";
    const std::string fr = R"({"name":"French","code":"fr"})";
    struct Case {
        std::string text;
        std::string fault;
    };
    const std::vector<Case> cases = {
        {R"({"languages": [)", "does not parse"},
        {R"([1, 2])", "expected an object"},
        {R"({"terms": {}})", "needs a \"languages\" array"},
        {R"({"languages": [], "terms": {}})", "lists no language"},
        {R"({"languages": ["English"], "terms": {}})", "languages[0]: expected an object"},
        {R"({"languages": [{"code":"en"}], "terms": {}})", "languages[0]: needs a non-empty \"name\""},
        {R"({"languages": [{"name":"","code":"en"}], "terms": {}})", "needs a non-empty \"name\""},
        {R"({"languages": [{"name":"English","code":7}], "terms": {}})", "('English'): needs a non-empty \"code\""},
        {R"({"languages": [{"name":"English","code":"en","enabled":"yes"}], "terms": {}})",
         "\"enabled\" must be true or false"},
        {"{\"languages\": [" + en + "," + en + "], \"terms\": {}}", "languages[1] ('English'): the language is listed twice"},
        {"{\"languages\": [" + en + R"(, {"name":"French","code":"en"}], "terms": {}})",
         "code 'en' is already used by 'English'"},
        {"{\"languages\": [" + en + "]}", "needs a \"terms\" object"},
        {"{\"languages\": [" + en + "], \"terms\": []}", "needs a \"terms\" object"},
        {"{\"languages\": [" + en + R"(], "terms": {"": {"English": "x"}}})", "empty key"},
        {"{\"languages\": [" + en + R"(], "terms": {"Hello": "Hello"}})", "term 'Hello': expected an object"},
        {"{\"languages\": [" + en + "," + fr + R"(], "terms": {"Hello": {"Frnch": "Salut"}}})",
         "term 'Hello': unknown language 'Frnch'"},
        {"{\"languages\": [" + en + "," + fr + R"(], "terms": {"Hello": {"French": 3}}})",
         "term 'Hello': the French text is not a string"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(FaultOf(c.text).find(c.fault), std::string::npos) << c.text << "\nexpected: " << c.fault;
    }
}

TEST(TermDatabase, KeepsOnlyTheTextsAFileGives) {
    const auto db = engine::TermDatabase::FromText(
        R"({"languages": [{"name":"English","code":"en"}, {"name":"French","code":"fr","enabled":false}],
            "terms": {"Hello": {"English": "Hello", "French": ""}, "Bye": {}}})",
        "mem.json");
    EXPECT_FALSE(db.Languages()[1].enabled);
    EXPECT_EQ(db.Text("Hello", 0), "Hello");
    EXPECT_EQ(db.Text("Hello", 1), "");  // an empty text is untranslated
    EXPECT_TRUE(db.HasTerm("Bye"));
    EXPECT_EQ(db.Text("Bye", 0), "");
    EXPECT_EQ(db.Text("Nope", 0), "");
    EXPECT_EQ(db.FindLanguage("French"), 1u);
    EXPECT_FALSE(db.FindLanguage("french"));
}

// The JSON library reports an overflowing number with an exception of its own, not a parse error.
TEST(TermDatabase, NumberBeyondADoubleIsAContentError) {
    try {
        engine::TermDatabase::FromText(R"({"languages": [{"name":"English","code":"en"}], "terms": {"x": 1e999}})",
                                       "i18n/terms.json");
        ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.File(), "i18n/terms.json");
        EXPECT_NE(e.Fault().find("does not parse"), std::string::npos) << e.Fault();
    }
}

}  // namespace
