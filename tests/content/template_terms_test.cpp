// Every text the built-in templates can show is a term of the bundled terms with a text in every
// language, or a number or sign; no template carries a finished text in one language.
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/i18n/TermDatabase.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/core/templates/GameSettingsPanelTemplate.h"
#include "game/core/templates/GuideMaskTemplate.h"
#include "game/boot/templates/InitLoadingPanelTemplate.h"
#include "game/boot/templates/LoadingPanelTemplate.h"
#include "game/core/templates/MessageBoxPanelTemplate.h"
#include "game/core/templates/NetworkDetectionPanelTemplate.h"
#include "engine/assets/Resources.h"
#include "game/dressup/templates/ClothChangingPanelTemplate.h"
#include "game/dressup/templates/MainMenuTemplate.h"
#include "game/economy/templates/AppStoreReviewTemplate.h"
#include "game/economy/templates/CurrencyPanelTemplate.h"
#include "game/economy/templates/RewardsPanelTemplate.h"
#include "game/story/templates/DialogueUITemplate.h"
#include "game/story/templates/EpUnlockPanelTemplate.h"
#include "game/story/templates/EpisodesPanelTemplate.h"
#include "game/story/templates/FavorabilityPanelTemplate.h"
#include "game/story/templates/GameCompletedPanelTemplate.h"
#include "game/story/templates/PlotPromptPanelTemplate.h"
#include "game/home/templates/KeepCatPanelTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace orvo {
namespace {

// Builds the path from ORVO_SOURCE_DIR, so the result does not depend on the directory the tests
// run in. Each test parses the file for itself and shares no state with the other.
engine::TermDatabase BundledTerms() {
    std::ifstream file(std::string(ORVO_SOURCE_DIR) + "/content/i18n/terms.json");
    std::stringstream text;
    text << file.rdbuf();
    return engine::TermDatabase::FromText(text.str(), "terms.json");
}

// Filled by Walk for one template at a time; the test starts each template with an empty one, so a
// failure is reported under the right name.
struct Found {
    std::vector<std::string> terms;       // of the localised texts
    std::vector<std::string> fixedTexts;  // texts with letters that no term replaces
};

// Words in some language: letters, except the multiplier's sign ("X2"), which reads alike in all.
bool HasWords(const std::string& text) {
    // regex_match must cover the whole text: "X2" and "X10" are let through here, while "X2 bonus"
    // goes on to the letter check and counts as words.
    if (std::regex_match(text, std::regex("X[0-9]+"))) return false;
    // The byte is taken as unsigned char because isalpha is undefined for negative values and a
    // signed char could never reach 0x80. A non-ASCII character in UTF-8 thus counts as words,
    // whereas "12/30" does not.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

// Visits the object first, then its children depth-first, adding to the same Found. A
// LocalizedText takes precedence: its term is recorded and the Text on the same object is not
// examined. It exempts only its own object, not a parent or child.
void Walk(const engine::Object& object, Found& found) {
    const auto* localized = object.GetComponent<engine::LocalizedText>();
    if (localized != nullptr) found.terms.push_back(localized->term());
    const auto* text = object.GetComponent<engine::Text>();
    if (text != nullptr && localized == nullptr && HasWords(text->text())) {
        found.fixedTexts.push_back(object.name() + ": " + text->text());
    }
    for (const engine::Object* child : object.children()) Walk(*child, found);
}

TEST(TemplateTerms, EveryTextATemplateShowsIsATermInEveryLanguage) {
    engine::Runtime runtime;
    const engine::TermDatabase terms = BundledTerms();
    // std::function lets plain builder functions and lambdas share one table. Only templates with
    // a row here are checked, so a new template needs its own row.
    const struct {
        const char* name;
        std::function<engine::Object&()> build;
    } templates[] = {
        {"GameSettingsPanel", BuildGameSettingsPanelTemplate},
        {"GuideCanvas", BuildGuideCanvasTemplate},
        {"InitLoadingPanel", BuildInitLoadingPanelTemplate},
        {"LoadingPanel", BuildLoadingPanelTemplate},
        {"MessageBoxPanel", BuildMessageBoxPanelTemplate},
        {"NetworkDetectionPanel", BuildNetworkDetectionPanelTemplate},
        {"MainMenu",
         []() -> engine::Object& {
             // The root has to be set before the Load below, which finds the closet content by its
             // resource path.
             engine::Resources::SetRoot(std::string(ORVO_SOURCE_DIR) + "/content");
             // Static, so the content outlives this lambda and is still there while the returned
             // menu is walked.
             static const ClosetStageContent closet =
                 engine::Resources::Load<ClosetStageContent>(ClosetStageContent::kResourcePath);
             return BuildMainMenuTemplate(closet);
         }},
        {"ClothChangingPanel", BuildClothChangingPanelTemplate},
        {"AppStoreReview", BuildAppStoreReviewTemplate},
        {"CurrencyPanel", BuildCurrencyPanelTemplate},
        {"RewardsPanel", BuildRewardsPanelTemplate},
        {"FavorabilityPanel", BuildFavorabilityPanelTemplate},
        {"GameCompletedPanel", BuildGameCompletedPanelTemplate},
        {"PlotPromptPanel", BuildPlotPromptPanelTemplate},
        {"EpUnlockPanel", BuildEpUnlockPanelTemplate},
        {"EpisodesPanel", BuildEpisodesPanelTemplate},
        {"EpisodesListPanel", BuildEpisodesListPanelTemplate},
        {"KeepCatPanel", BuildKeepCatPanelTemplate},
        {"Dialogue UIs",
         []() -> engine::Object& {
             // A row yields a single object, so the three dialogue styles are built under one root
             // and Walk reaches them as its children.
             engine::Object& root = engine::Object::CreateTemplate("Dialogue UIs");
             for (DialogueUIStyle style : {DialogueUIStyle::Subtitle, DialogueUIStyle::ChatApp, DialogueUIStyle::ChatHyaline}) {
                 BuildStoryDialogueUI(root, "UI", style);
             }
             return root;
         }},
    };
    for (const auto& entry : templates) {
        SCOPED_TRACE(entry.name);
        Found found;
        // The builder runs only here, inside the trace, so templates are built one by one in table
        // order.
        Walk(entry.build(), found);
        for (const std::string& fixed : found.fixedTexts) ADD_FAILURE() << "a fixed text: " << fixed;
        for (const std::string& term : found.terms) {
            if (term.empty()) continue;  // the code gives it its term (a hint, a tip)
            if (!terms.HasTerm(term)) {
                ADD_FAILURE() << "'" << term << "' is not a bundled term";
                // An unknown term is reported once, instead of once more for every language.
                continue;
            }
            for (std::size_t language = 0; language < terms.Languages().size(); ++language) {
                EXPECT_FALSE(terms.Text(term, language).empty())
                    << "'" << term << "' has no " << terms.Languages()[language].name << " text";
            }
        }
    }
}

// The placeholders "{0}", "{1}", ... a text fills in, as a sorted list.
std::vector<std::string> Placeholders(std::string_view text) {
    std::vector<std::string> found;
    // Matches a single digit only, so "{10}" would not be found.
    static const std::regex placeholder("\\{[0-9]\\}");
    // The regex iterator works on std::string iterators and keeps pointing into the string, so
    // this copy must live as long as the loop.
    const std::string copy(text);
    for (auto it = std::sregex_iterator(copy.begin(), copy.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    // Sorting lets a translation reorder its parts: "{1} of {0}" and "{0}: {1}" both give "{0}",
    // "{1}". Repeats are kept, so "{0} {0}" differs from "{0}".
    std::sort(found.begin(), found.end());
    return found;
}

// The terminal front-end's words ("Play/...") and the player notices ("Notice/...") are read in every
// language, and no translation of any term loses or invents a run-time part its English text fills in.
TEST(TemplateTerms, FrontEndAndNoticeTermsHaveEveryLanguageAndEveryTranslationKeepsThePlaceholders) {
    const engine::TermDatabase terms = BundledTerms();
    int frontEnd = 0;
    for (std::string_view term : terms.TermKeys()) {
        // The default language's text is the reference for every translation; if it has no
        // placeholders, a translation with one fails.
        const std::vector<std::string> english = Placeholders(terms.Text(term, engine::TermDatabase::kDefaultLanguage));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        const bool mustBeComplete = term.rfind("Play/", 0) == 0 || term.rfind("Notice/", 0) == 0;
        frontEnd += mustBeComplete ? 1 : 0;
        for (std::size_t language = 0; language < terms.Languages().size(); ++language) {
            const std::string_view text = terms.Text(term, language);
            const std::string& name = terms.Languages()[language].name;
            if (text.empty()) {
                EXPECT_FALSE(mustBeComplete) << "'" << term << "' has no " << name << " text";
                // Terms outside the two prefixes may lack a translation. Without this skip, an
                // empty text would fail the comparison below whenever the English has a
                // placeholder.
                continue;
            }
            EXPECT_EQ(Placeholders(text), english) << "'" << term << "' in " << name << ": " << text;
        }
    }
    // Keeps the test from passing without checking anything: if the prefixes changed or no terms
    // were loaded, mustBeComplete would never be true. The count covers both prefixes together.
    EXPECT_GE(frontEnd, 20) << "the front-end's terms are where they are looked up";
}

}  // namespace
}  // namespace orvo
