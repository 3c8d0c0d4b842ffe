/*
 * Checks that a label bound to a term shows that term in the current language and updates when the
 * language or the term changes. The fixture fills the shared Localizer with a small English and
 * French table, and the tests then switch its language and read the label's Text. Copies of a
 * template must each follow the switch, and a destroyed copy must no longer be called.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/i18n/TermDatabase.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::testing {
namespace {

class LocalizedTextTest : public ScreenTest {
protected:
    LocalizedTextTest() {
        Localizer::Shared().SetTerms(TermDatabase::FromText(
            R"({"languages": [{"name": "English", "code": "en"}, {"name": "French", "code": "fr"}],
                "terms": {"Hello": {"English": "Hello", "French": "Bonjour"},
                          "Bye": {"English": "Bye", "French": "Salut"}}})",
            "terms.json"));
    }
    // The Localizer outlives the test, so its table is emptied here. This body runs before the
    // runtime member is destroyed.
    ~LocalizedTextTest() override { Localizer::Shared().SetTerms(TermDatabase{}); }

    Runtime runtime;
};

TEST_F(LocalizedTextTest, ShowsTheTermAndFollowsTheLanguage) {
    Object& label = Object::Create("Label");
    Text& text = label.AddComponent<Text>();
    LocalizedText& localized = label.AddComponent<LocalizedText>("Hello");
    EXPECT_EQ(text.text(), "Hello");

    ASSERT_TRUE(Localizer::Shared().SetCurrentLanguage("French"));
    EXPECT_EQ(text.text(), "Bonjour");

    // The new term is looked up in the language already chosen, so it gives "Salut" and not "Bye".
    localized.SetTerm("Bye");
    EXPECT_EQ(text.text(), "Salut");
}

TEST_F(LocalizedTextTest, CopiesFollowOnTheirOwnAndDestroyedOnesStopListening) {
    Object& original = Object::CreateTemplate("Label");
    original.AddComponent<Text>();
    original.AddComponent<LocalizedText>("Hello");

    Object& first = Object::Instantiate(original);
    Object& second = Object::Instantiate(original);
    EXPECT_EQ(first.GetComponent<Text>()->text(), "Hello");
    EXPECT_EQ(original.GetComponent<Text>()->text(), "");  // templates are not live

    // Taken before the other copy is destroyed, to show that the survivor is unaffected.
    Handle<Text> secondText(second.GetComponent<Text>());
    Object::Destroy(first);
    runtime.Tick(0.016f);

    ASSERT_TRUE(Localizer::Shared().SetCurrentLanguage("French"));  // must not reach the destroyed copy
    ASSERT_TRUE(secondText);
    EXPECT_EQ(secondText->text(), "Bonjour");
}

}  // namespace
}  // namespace engine::testing
