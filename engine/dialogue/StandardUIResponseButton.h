#pragma once
// StandardUIResponseButton: one choice of the standard response menu (StandardUIMenuPanel.h).
//
// It sits next to a Button (on the same object unless `button` says otherwise) and shows the response's
// text in `label`. A tap on the Button runs OnClick, whose stock behaviour hands the response to the
// menu's target (the dialogue system), which takes the choice.
//
// Extension points, for buttons of other kinds (a priced choice, a choice behind a video):
//   ButtonKind   which kind of button this is; a kind's template in the menu's fixed buttons is found by it
//   Show         called by the menu once the button is set up for its response
//   OnClick      the tap; an override may run the stock selection later, or never (OnClick of this class)
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/dialogue/DialogueUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <typeinfo>

namespace engine {

class StandardUIResponseButton : public Cloneable<StandardUIResponseButton, Behaviour> {
public:
    StandardUIResponseButton() = default;
    // A copy keeps its template's parts (remapped to the copy's own) and no response.
    StandardUIResponseButton(const StandardUIResponseButton& other);

    // ---- set by the template -------------------------------------------------------------------
    Handle<Button> button;  // empty: the Button on the same object
    Handle<Text> label;     // shows the response's text

    // ---- set up by the menu --------------------------------------------------------------------
    // Shows `response`, makes the button clickable and remembers where the choice goes.
    virtual void SetResponse(const Response& response, ResponseTarget* target, int buttonNumber);
    // Forgets the response (a fixed button without a response); it is not clickable.
    virtual void ClearResponse();
    const Response& response() const { return response_; }
    bool hasResponse() const { return response_.entry != nullptr; }
    ResponseTarget* target() const { return target_; }
    int buttonNumber() const { return buttonNumber_; }

    // ---- extension points ----------------------------------------------------------------------
    // The button's own kind; nullptr for ordinary buttons (they are never a kind's template).
    virtual const std::type_info* ButtonKind() const { return nullptr; }
    // Called by the menu once the button is set up for its response; does nothing here.
    virtual void Show() {}
    // The tap. Here: when the button has a target and a response, the target takes the response.
    virtual void OnClick();

    // ---- component hooks -----------------------------------------------------------------------
    void OnCreated() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Button* TheButton() const;

    Response response_;
    ResponseTarget* target_ = nullptr;
    int buttonNumber_ = 0;
};

}  // namespace engine
