/*
 * Turns a list of responses into clickable buttons, either by filling fixed slots or by copying
 * templates under a holder. Showing a menu first clears the previous one, then places responses
 * that ask for a slot, then the rest in order. Handles to the copies are kept in instantiated_,
 * which drives both their spacing and their later destruction. Hooks called during the build may
 * destroy objects, so liveness is checked again after them.
 */
#include "engine/dialogue/StandardUIMenuPanel.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace engine {

// Fields not listed here start at their defaults: a copied instantiated_ would let the clone
// destroy the source's buttons. A new template setting must be added to this list by hand, or
// clones lose it.
StandardUIMenuPanel::StandardUIMenuPanel(const StandardUIMenuPanel& other)
    : Cloneable(other),
      panel(other.panel),
      buttons(other.buttons),
      buttonTemplate(other.buttonTemplate),
      buttonTemplateHolder(other.buttonTemplateHolder),
      buttonStep(other.buttonStep),
      showUnusedButtons(other.showUnusedButtons) {}

// ---- showing ------------------------------------------------------------------------------------------

void StandardUIMenuPanel::ShowResponses(const Subtitle* /*prompt*/, std::span<const Response> responses,
                                        ResponseTarget& target) {
    open_ = true;
    PanelObject().SetActive(true);
    SetResponseButtons(responses, &target);
}

void StandardUIMenuPanel::HideResponses() {
    // Clearing comes before the open_ test, so buttons built by calling SetResponseButtons
    // directly are removed too.
    ClearResponseButtons();
    if (!open_) return;
    open_ = false;
    PanelObject().SetActive(false);
}

// ---- building -----------------------------------------------------------------------------------------

void StandardUIMenuPanel::SetResponseButtons(std::span<const Response> responses, ResponseTarget* target) {
    // Old buttons go first, because built ones are positioned by the size of instantiated_ and
    // fixed ones must be free before slots are handed out. Example with three live slots and no
    // template: A asks for slot 1, B for none, C for slot 1. A gets slot 1 and C is logged; the
    // second pass then puts B in slot 0 and C in slot 2.
    DestroyInstantiatedButtons();
    ResetFixedButtons();
    std::vector<bool> placed(responses.size(), false);
    std::vector<bool> taken(buttons.size(), false);
    for (std::size_t i = 0; i < responses.size(); ++i) {
        const std::optional<int> position = responses[i].entry->buttonPosition;
        if (!position) continue;
        // The negative test must come before the cast to an unsigned type, and both range tests
        // before the slot is read.
        const bool inRange = *position >= 0 && std::size_t(*position) < buttons.size() && buttons[*position].Alive();
        if (!inRange || taken[*position]) {
            Log::Warning("Dialogue menu: no free fixed button " + std::to_string(*position) + " for the response \"" +
                         std::string(responses[i].text) + "\"; it is placed with the others");
            // placed[i] stays false, so the second pass picks this response up.
            continue;
        }
        StandardUIResponseButton& slot = *buttons[*position];
        slot.SetResponse(responses[i], target, *position);
        slot.object().SetActive(true);
        taken[*position] = placed[i] = true;
    }
    int buttonNumber = 0;
    // Decided once for the whole menu: both handles must be alive, otherwise the remaining
    // responses go to the fixed slots.
    const bool build = buttonTemplate.Alive() && buttonTemplateHolder.Alive();
    std::size_t nextSlot = 0;
    for (std::size_t i = 0; i < responses.size(); ++i) {
        if (placed[i]) continue;
        if (build) {
            BuildButton(responses[i], target, buttonNumber);
            continue;
        }
        while (nextSlot < buttons.size() && (taken[nextSlot] || !buttons[nextSlot].Alive())) ++nextSlot;
        // nextSlot never moves back, so once the slots run out each later response ends here as
        // well.
        if (nextSlot == buttons.size()) {
            Log::Error("Dialogue menu: no button left for the response \"" + std::string(responses[i].text) + "\"");
            continue;
        }
        StandardUIResponseButton& slot = *buttons[nextSlot];
        slot.SetResponse(responses[i], target, int(nextSlot));
        slot.object().SetActive(true);
        taken[nextSlot] = true;
    }
}

// buttonNumber counts the built buttons that got through the whole set-up; an early return leaves
// it unchanged for the next response.
void StandardUIMenuPanel::BuildButton(const Response& response, ResponseTarget* target, int& buttonNumber) {
    int number = 0;
    const std::type_info* kind = ButtonType(response.fields(), number);
    Object* object = InstantiateButton(kind);
    if (object == nullptr) {
        Log::Error("Dialogue menu: no response button template was instantiated for the response \"" +
                   std::string(response.text) + "\"");
        return;
    }
    // The handle is taken before any hook runs, since the raw pointer cannot tell whether the
    // object was destroyed.
    const Handle<Object> handle(*object);
    instantiated_.push_back(handle);
    object->SetParent(buttonTemplateHolder.Get(), false);
    object->SetAsLastSibling();
    if (auto* rect = object->GetComponent<RectTransform>()) {
        // The new button is already in the list, hence the minus one: the first copy keeps the
        // template's place. With the stock template at y 150 and a step of -90, three buttons sit
        // at 150, 60 and -30.
        rect->SetAnchoredPosition(rect->anchoredPosition() + buttonStep * float(instantiated_.size() - 1));
    }
    object->SetActive(true);
    StandardUIResponseButton* button = object->GetComponent<StandardUIResponseButton>();
    if (button != nullptr) {
        button->SetResponse(response, target, buttonNumber);
        OnBeforeShowButton(*button, response);
        // The hook may have destroyed the object or just its button component, so both are checked
        // before either is used again; the same holds after Show.
        if (!handle.Alive() || !button->alive()) return;
        button->Show();
        if (!handle.Alive() || !button->alive()) return;
        object->SetName("Response: " + std::string(response.text));
        OnButtonShown(*button, response, kind, number);
    }
    // A copy without a StandardUIResponseButton still counts and can be the first selected.
    if (buttonNumber == 0) firstSelected_ = handle;
    ++buttonNumber;
}

const std::type_info* StandardUIMenuPanel::ButtonType(const std::vector<Field>& /*fields*/, int& number) {
    number = 0;
    return &typeid(StandardUIResponseButton);
}

Object* StandardUIMenuPanel::InstantiateButton(const std::type_info* kind) {
    if (kind == nullptr) return nullptr;
    for (const Handle<StandardUIResponseButton>& fixed : buttons) {
        const StandardUIResponseButton* candidate = fixed.Get();
        if (candidate == nullptr) continue;
        const std::type_info* own = candidate->ButtonKind();
        // Compares the type_info values, not their addresses, as one type may have more than one
        // type_info object. The first match in slot order wins.
        if (own != nullptr && *own == *kind) return &Object::Instantiate(candidate->object());
    }
    if (StandardUIResponseButton* ordinary = buttonTemplate.Get()) return &Object::Instantiate(ordinary->object());
    return nullptr;
}

// Objects that are already gone are skipped. The event is raised even when nothing had been built,
// and during SetResponseButtons it comes before the new buttons exist.
void StandardUIMenuPanel::DestroyInstantiatedButtons() {
    for (const Handle<Object>& handle : instantiated_) {
        Object* object = handle.Get();
        if (object == nullptr) continue;
        // Destruction waits for the frame's end: make sure a late tap cannot choose meanwhile.
        if (auto* button = object->GetComponent<StandardUIResponseButton>()) button->ClearResponse();
        object->SetActive(false);
        Object::Destroy(*object);
    }
    instantiated_.clear();
    firstSelected_.Reset();
    onContentChanged.Invoke();
}

void StandardUIMenuPanel::ClearResponseButtons() {
    DestroyInstantiatedButtons();
    ResetFixedButtons();
}

// ---- parts --------------------------------------------------------------------------------------------

void StandardUIMenuPanel::ResetFixedButtons() {
    for (const Handle<StandardUIResponseButton>& handle : buttons) {
        StandardUIResponseButton* button = handle.Get();
        if (button == nullptr) continue;
        button->ClearResponse();
        // With showUnusedButtons the slot stays visible without a response; SetResponseButtons
        // activates the slots it fills afterwards.
        button->object().SetActive(showUnusedButtons);
    }
}

Object& StandardUIMenuPanel::PanelObject() const {
    if (Object* own = panel.Get()) return *own;
    return object();
}

// instantiated_ and firstSelected_ need no remapping, because the copy constructor leaves them
// empty.
void StandardUIMenuPanel::RemapReferences(const CloneMap& map) {
    panel = map.Remap(panel);
    for (Handle<StandardUIResponseButton>& button : buttons) button = map.Remap(button);
    buttonTemplate = map.Remap(buttonTemplate);
    buttonTemplateHolder = map.Remap(buttonTemplateHolder);
}

}  // namespace engine
