#include "game/story/dialogue/DialogueButtonGuide.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/DataManager.h"

namespace orvo {
namespace {

// A child that stands for a live button: active and not on its way out.
bool IsLiveChild(const engine::Object& child) { return child.activeSelf() && !child.isDestroying(); }

}  // namespace

DialogueButtonGuide::DialogueButtonGuide(const DialogueButtonGuide& other)
    : Cloneable(other), guideObject(other.guideObject), buttonParent(other.buttonParent), guideItem(other.guideItem) {}

// ---- hub listeners --------------------------------------------------------------------------------

void DialogueButtonGuide::ShowButtonAction(DialogueButtonType /*buttonType*/, int /*id*/) {
    // Every dialogue UI's guide hears the hub, but a button shows in one menu only: the guides of the
    // hidden UIs keep out, so they neither wait nor use up the player's first-time pointer.
    if (!ShowsMenu()) return;
    // A menu that ended without a tap leaves the wait armed; this button belongs to a new menu.
    if (isShowButton && WaitedMenuEnded()) Disarm();
    if (isShowButton) return;  // another button of the menu being waited on
    cd = 0.0f;
    isShowButton = true;
    PlayerData& player = DataManager::_playerData;
    if (!player.isDialogueGuide) {
        player.isDialogueGuide = true;
        cd = kFirstWaitStart;
    }
    // The button just shown is the holder's newest live child.
    waitedButton_.Reset();
    if (const engine::Object* holder = buttonParent.Get()) {
        for (std::size_t i = holder->childCount(); i-- > 0;) {
            if (IsLiveChild(holder->child(i))) {
                waitedButton_ = holder->child(i);
                break;
            }
        }
    }
}

void DialogueButtonGuide::ClickButtonAction(DialogueButtonType /*buttonType*/, int /*id*/) { Disarm(); }

// ---- engine hooks ---------------------------------------------------------------------------------

void DialogueButtonGuide::OnBeforeFirstFrame() {
    if (!guideItem) {
        const engine::Object* pointerTemplate = guideObject.Get();
        const engine::Object* holder = buttonParent.Get();
        if (pointerTemplate != nullptr && holder != nullptr) {
            engine::Object& pointer = engine::Object::Instantiate(*pointerTemplate, holder->parent(), true);
            pointer.SetActive(false);
            guideItem = pointer;
        }
    } else {
        guideItem->SetActive(false);
    }
    if (listening_) return;
    // Added, not assigned: the dialogue action controller keeps hearing every show and tap. A guide
    // that is gone leaves a listener that does nothing.
    const engine::Handle<DialogueButtonGuide> self(*this);
    DialogueAction::showButton.Add([self](DialogueButtonType type, int id) {
        if (DialogueButtonGuide* live = self.Get()) live->ShowButtonAction(type, id);
    });
    DialogueAction::clickButton.Add([self](DialogueButtonType type, int id) {
        if (DialogueButtonGuide* live = self.Get()) live->ClickButtonAction(type, id);
    });
    listening_ = true;
}

void DialogueButtonGuide::OnUpdate() {
    if (!isShowButton) return;
    if (WaitedMenuEnded()) {
        Disarm();
        return;
    }
    cd += engine::Time::Main().deltaTime();
    if (cd >= kShowFrom && cd <= kShowUntil) {
        cd = kChecked;
        PlacePointer();
    }
}

void DialogueButtonGuide::OnDestroyed() {
    // The hub's fields have no removal: the listeners hold this guide by handle, which reads empty from
    // now on, so they no longer reach it.
    listening_ = false;
    Behaviour::OnDestroyed();
}

void DialogueButtonGuide::RemapReferences(const engine::CloneMap& map) {
    guideObject = map.Remap(guideObject);
    buttonParent = map.Remap(buttonParent);
    guideItem = map.Remap(guideItem);
}

// ---- parts ----------------------------------------------------------------------------------------

void DialogueButtonGuide::Disarm() {
    isShowButton = false;
    waitedButton_.Reset();
    if (engine::Object* pointer = guideItem.Get()) pointer->SetActive(false);
}

bool DialogueButtonGuide::ShowsMenu() const {
    const engine::Object* holder = buttonParent.Get();
    if (holder == nullptr || !holder->activeInHierarchy()) return false;
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
        if (IsLiveChild(holder->child(i))) return true;
    }
    return false;
}

bool DialogueButtonGuide::WaitedMenuEnded() const {
    // Without a button to follow the menu cannot be watched; the tap still ends the wait.
    if (waitedButton_ == engine::Handle<engine::Object>()) return false;
    const engine::Object* button = waitedButton_.Get();
    return button == nullptr || !IsLiveChild(*button);
}

void DialogueButtonGuide::PlacePointer() {
    // The holder holds the menu's buttons only (the button templates sit beside it), so its first live
    // child is the first choice.
    const engine::Object* holder = buttonParent.Get();
    if (holder == nullptr) return;
    for (std::size_t i = 0; i < holder->childCount(); ++i) {
        engine::Object& child = holder->child(i);
        ttt = child;
        if (!IsLiveChild(child)) continue;
        engine::Object* pointer = guideItem.Get();
        if (pointer == nullptr) return;
        const engine::RectTransform* target = child.GetComponent<engine::RectTransform>();
        if (auto* rect = pointer->GetComponent<engine::RectTransform>(); rect != nullptr && target != nullptr) {
            rect->SetPosition(target->position());
        }
        pointer->SetActive(true);
        return;
    }
}

}  // namespace orvo
