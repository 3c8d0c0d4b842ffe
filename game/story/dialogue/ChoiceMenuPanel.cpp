/*
 * Decides which button each choice of a menu gets and fills that button in. The stock panel does
 * the building and calls back here: ButtonType picks a kind and a price from the entry's fields,
 * OnBeforeShowButton passes on the entry id and actor, and OnButtonShown adds the price or icon.
 * SetResponseButtons wraps that build and runs it a second time when nothing came out visible,
 * with offerHiddenVideos_ telling ButtonType to answer differently on the second pass.
 */
#include "game/story/dialogue/ChoiceMenuPanel.h"

#include "engine/core/Log.h"
#include "game/story/DialogueAction.h"
#include "game/story/dialogue/StandardUIResponseButton_AD.h"
#include "game/story/dialogue/StandardUIResponseButton_Gem.h"
#include "game/story/dialogue/StandardUIResponseButton_Ordinary.h"

#include <charconv>
#include <string>
#include <string_view>

namespace orvo {
namespace {

// The whole text as an integer, or nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    // The parse must end exactly at the end of the text: "12" gives 12, while "12a", " 12", "+12"
    // and a number too large for int give nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool Answers(const DialogueDelegate::GetPayChoiceValue& question) {
    // An unset question and one that returns no value both count as no.
    return question.IsSet() && question.Invoke().value_or(false);
}

}  // namespace

int ChoiceMenuPanel::GetActorName(const std::vector<engine::Field>& fields) {
    const engine::Field* field = engine::Field::Lookup(fields, "Favorability");
    if (field == nullptr) return -1;
    // A field holding "-1" reads the same as a missing or unreadable one, so -1 can never name an
    // actor.
    return ParseInt(field->value).value_or(-1);
}

// ---- building -------------------------------------------------------------------------------------

void ChoiceMenuPanel::SetResponseButtons(std::span<const engine::Response> responses, engine::ResponseTarget* target) {
    offerHiddenVideos_ = false;
    engine::StandardUIMenuPanel::SetResponseButtons(responses, target);
    // A menu without responses has nothing to offer again, so only a non-empty one that shows no
    // button goes on to the second build.
    if (responses.empty() || AnyButtonShown()) return;
    std::string names;
    for (const engine::Response& response : responses) names += (names.empty() ? "\"" : ", \"") + std::string(response.text) + "\"";
    engine::Log::Warning("Choice menu: no choice could be shown (" + names +
                         "); the hidden video choices are offered as ordinary ones");
    // Set for the second build only. Left on, it would turn the hidden video choices of later
    // calls to ButtonType into ordinary ones.
    offerHiddenVideos_ = true;
    engine::StandardUIMenuPanel::SetResponseButtons(responses, target);
    offerHiddenVideos_ = false;
}

const std::type_info* ChoiceMenuPanel::ButtonType(const std::vector<engine::Field>& fields, int& number) {
    // Cleared first, so every exit but the gem one reports 0.
    number = 0;
    // Asked before any field is read, so a yes overrides both a gem price and a video, including a
    // video that would be hidden.
    if (Answers(DialogueAction::payChoiceValue)) return &typeid(StandardUIResponseButton_Ordinary);
    for (const engine::Field& field : fields) {
        if (field.title == "Gem") {
            // A price below 1 is no price: a negative one would pay the player for the choice.
            const std::optional<int> price = ParseInt(field.value);
            // An unusable price does not settle the kind, and the search goes on: "Gem" = "0"
            // followed by "RV" makes a video choice, while "Gem" = "20" before "RV" costs 20 gems.
            if (!price || *price <= 0) continue;
            number = *price;
            return &typeid(StandardUIResponseButton_Gem);
        }
        if (field.title == "RV") {
            if (Answers(DialogueAction::isRvChoice)) {
                // On the first build nullptr leaves the choice out; on the second it becomes a
                // free one, so the player has something to tap.
                return offerHiddenVideos_ ? &typeid(StandardUIResponseButton_Ordinary) : nullptr;
            }
            return &typeid(StandardUIResponseButton_AD);
        }
    }
    return &typeid(StandardUIResponseButton_Ordinary);
}

void ChoiceMenuPanel::OnBeforeShowButton(engine::StandardUIResponseButton& button, const engine::Response& response) {
    // A button that is not one of the story's kinds has no place for the id and actor and is left
    // alone.
    if (auto* choice = dynamic_cast<ChoiceResponseButton*>(&button)) {
        choice->SetFavorability(GetActorName(response.fields()), response.entry->id);
    }
}

void ChoiceMenuPanel::OnButtonShown(engine::StandardUIResponseButton& button, const engine::Response& /*response*/,
                                    const std::type_info* kind, int number) {
    // The button is what the menu could build, which for a kind without a template is an ordinary one.
    if (kind == nullptr) return;
    // The kind says what was asked for and the cast says what was built. Both must agree, or the
    // price or icon is skipped.
    if (*kind == typeid(StandardUIResponseButton_Gem)) {
        if (auto* gem = dynamic_cast<StandardUIResponseButton_Gem*>(&button)) gem->SetGemCount(number);
    } else if (*kind == typeid(StandardUIResponseButton_AD)) {
        if (auto* video = dynamic_cast<StandardUIResponseButton_AD*>(&button)) video->SetPlayRV(true);
    }
}

// Buttons come from two places: those made from templates, where one is enough, and the fixed
// slots, which count only while they hold a response.
bool ChoiceMenuPanel::AnyButtonShown() const {
    if (!instantiatedButtons().empty()) return true;
    for (const engine::Handle<engine::StandardUIResponseButton>& fixed : buttons) {
        if (const engine::StandardUIResponseButton* slot = fixed.Get(); slot != nullptr && slot->hasResponse()) return true;
    }
    return false;
}

}  // namespace orvo
