#pragma once
// StandardUIMenuPanel: the standard response menu.
//
// A menu is built for each set of responses (SetResponseButtons):
//   1. Responses with a buttonPosition go into that slot of the fixed `buttons` (0-based), as they are.
//      A position out of range, or a slot already taken, is logged and the response is built instead.
//   2. With a `buttonTemplate` and a `buttonTemplateHolder`, each other response, in order, gets a new
//      button: its kind and number (ButtonType), a copy (InstantiateButton; with none, an error is
//      logged and the response is left out), parented under the holder as its last child and placed
//      `buttonStep` below the previous built one, activated, set up for the response (SetResponse), then
//      OnBeforeShowButton, the button's Show, the name "Response: <text>", OnButtonShown. The first built
//      button becomes firstSelected.
//   3. Without a template, those responses fill the free fixed buttons in order (no kinds); responses
//      beyond the last slot are logged and left out.
// Fixed buttons without a response are shown or hidden by showUnusedButtons and are not clickable.
// Built buttons are never reused: the next menu destroys them (DestroyInstantiatedButtons).
//
// The virtual operations are the extension points of menus that build buttons of several kinds.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/dialogue/DialogueUI.h"
#include "engine/dialogue/StandardUIResponseButton.h"
#include "engine/math/Vector.h"
#include "engine/ui/UIEvent.h"

#include <span>
#include <typeinfo>
#include <vector>

namespace engine {

class StandardUIMenuPanel : public Cloneable<StandardUIMenuPanel, Behaviour> {
public:
    StandardUIMenuPanel() = default;
    // A copy keeps the template's settings (remapped to its own parts), with no menu built.
    StandardUIMenuPanel(const StandardUIMenuPanel& other);

    // ---- set by the template -------------------------------------------------------------------
    Handle<Object> panel;  // shown while a menu is up; empty: the panel's own object
    std::vector<Handle<StandardUIResponseButton>> buttons;  // fixed slots; also the templates of kinds
    Handle<StandardUIResponseButton> buttonTemplate;        // the ordinary template
    Handle<Object> buttonTemplateHolder;                    // parent of built buttons
    Vec2 buttonStep{0, -90};  // offset of each built button from the previous one
    bool showUnusedButtons = false;

    // ---- driven by the dialogue UI -------------------------------------------------------------
    virtual void ShowResponses(const Subtitle* prompt, std::span<const Response> responses, ResponseTarget& target);
    virtual void HideResponses();
    bool isOpen() const { return open_; }

    // ---- building (extension points) -----------------------------------------------------------
    virtual void SetResponseButtons(std::span<const Response> responses, ResponseTarget* target);
    // The kind of button a response gets from its destination entry's fields, and a number for that kind
    // (a price). nullptr: the response gets no button. Here: every response is ordinary, number 0.
    virtual const std::type_info* ButtonType(const std::vector<Field>& fields, int& number);
    // A new button object of that kind: a copy of the first fixed button whose ButtonKind is `kind`, else
    // of buttonTemplate; nullptr for no kind or without a template. The menu parents and activates it.
    virtual Object* InstantiateButton(const std::type_info* kind);
    // Between the set-up of a built button and its Show.
    virtual void OnBeforeShowButton(StandardUIResponseButton& /*button*/, const Response& /*response*/) {}
    // After the built button's Show and naming, with the kind and number ButtonType gave.
    virtual void OnButtonShown(StandardUIResponseButton& /*button*/, const Response& /*response*/,
                               const std::type_info* /*kind*/, int /*number*/) {}
    // Deactivates and destroys the buttons built for the previous menu, then raises onContentChanged.
    virtual void DestroyInstantiatedButtons();
    // DestroyInstantiatedButtons, then the fixed buttons lose their responses.
    virtual void ClearResponseButtons();

    // ---- reading -------------------------------------------------------------------------------
    const std::vector<Handle<Object>>& instantiatedButtons() const { return instantiated_; }
    Object* firstSelected() const { return firstSelected_.Get(); }
    // After built buttons were destroyed.
    UIEvent<> onContentChanged;

    void RemapReferences(const CloneMap& map) override;

private:
    Object& PanelObject() const;
    void ResetFixedButtons();
    void BuildButton(const Response& response, ResponseTarget* target, int& buttonNumber);

    std::vector<Handle<Object>> instantiated_;
    Handle<Object> firstSelected_;
    bool open_ = false;
};

}  // namespace engine
