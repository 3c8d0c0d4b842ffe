#pragma once
// LocalizedText: shows a localisation term in the Text of its object, in the current language, and
// shows it again whenever the language changes. Templates set the term; code may change it later.
#include "engine/core/Component.h"
#include "engine/i18n/Localizer.h"

#include <string>

namespace engine {

class LocalizedText : public Cloneable<LocalizedText, Component> {
public:
    LocalizedText() = default;
    explicit LocalizedText(std::string term) : term_(std::move(term)) {}
    // A copy shows the same term; it subscribes on its own when it is created.
    LocalizedText(const LocalizedText& other) : Cloneable(other), term_(other.term_) {}

    const std::string& term() const { return term_; }
    // Shows `term` at once (when the object is live) and after every change of language.
    void SetTerm(std::string term);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void Refresh();

    std::string term_;
    bool live_ = false;  // between OnCreated and OnDestroyed: attached to a live object
    Localizer::Subscription subscription_;
};

}  // namespace engine
