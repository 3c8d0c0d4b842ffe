/*
 * Refresh puts the term's translation into the object's Text on creation, on a new term and on a
 * language change.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::SetTerm(std::string term) {
    term_ = std::move(term);
    Refresh();
}

void LocalizedText::OnCreated() {
    live_ = true;
    subscription_ = Localizer::Shared().OnLanguageChanged([this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnDestroyed() {
    live_ = false;
    // The callback captures this, so it must not outlive the component.
    subscription_.Remove();
}

void LocalizedText::Refresh() {
    // An empty term leaves the label's text as it was.
    if (!live_ || term_.empty()) return;
    if (Text* label = object().GetComponent<Text>()) label->SetText(Localizer::Shared().Translate(term_));
}

}  // namespace engine
