/*
 * Carries a choice from the menu to the click that takes it: SetResponse stores the response with
 * its target and enables the Button, and the click listener bound in OnCreated reaches OnClick,
 * which passes the stored response on. ClearResponse breaks that path by emptying both, so a later
 * OnClick does nothing.
 */
#include "engine/dialogue/StandardUIResponseButton.h"

#include "engine/core/Object.h"

#include <string>

namespace engine {

StandardUIResponseButton::StandardUIResponseButton(const StandardUIResponseButton& other)
    : Cloneable(other), button(other.button), label(other.label) {}

void StandardUIResponseButton::SetResponse(const Response& response, ResponseTarget* target, int buttonNumber) {
    response_ = response;
    target_ = target;
    buttonNumber_ = buttonNumber;
    if (Text* text = label.Get()) text->SetText(std::string(response.text));
    if (Button* control = TheButton()) control->interactable = true;
}

void StandardUIResponseButton::ClearResponse() {
    response_ = {};
    target_ = nullptr;
    if (Text* text = label.Get()) text->SetText("");
    if (Button* control = TheButton()) control->interactable = false;
}

void StandardUIResponseButton::OnClick() {
    if (target_ != nullptr && response_.entry != nullptr) target_->ChooseResponse(response_);
}

void StandardUIResponseButton::OnCreated() {
    Button* control = TheButton();
    if (control == nullptr) return;
    // Listeners are not copied with a template, so every copy binds its own.
    const Handle<StandardUIResponseButton> self(*this);
    // The listener holds a handle instead of `this` and looks the component up at click time, so
    // the click does nothing once Get() returns null. OnClick is virtual, so a derived button's
    // override runs here.
    control->onClick.AddListener([self] {
        if (StandardUIResponseButton* live = self.Get()) live->OnClick();
    });
}

void StandardUIResponseButton::RemapReferences(const CloneMap& map) {
    button = map.Remap(button);
    label = map.Remap(label);
}

Button* StandardUIResponseButton::TheButton() const {
    if (Button* control = button.Get()) return control;
    return object().GetComponent<Button>();
}

}  // namespace engine
