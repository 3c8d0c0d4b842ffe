#pragma once
// DialogueButtonGuide: the choice guide of a dialogue UI. When a choice menu has waited 2 s of game
// time without a tap (0.2 s the very first time for a player), a pointer shows over the menu's first
// choice (the holder's first live child: the button templates sit beside the holder, not under it); a
// tap on any choice hides it again. Each menu is checked once: a menu whose wait jumped past 4 s in one
// frame (a long pause) gets no pointer.
//
// The story scene has three dialogue UIs, each with its guide, and all guides hear the same hub: only
// the guide whose menu shows the button reacts, so the hidden UIs' guides never use up the first-time
// pointer.
//
// The guide listens to the hub's showButton and clickButton fields, added beside the dialogue action
// controller's listeners (which must therefore be assigned first). A menu that ends without a tap (the
// conversation stopped, the dialogue UI closed or switched) also ends the wait and hides the pointer,
// so the next menu is guided again.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "game/story/DialogueAction.h"

namespace orvo {

class DialogueButtonGuide : public engine::Cloneable<DialogueButtonGuide, engine::Behaviour> {
public:
    // Seconds waited at which the pointer may show, and the window in which the per-menu check fires.
    static constexpr float kShowFrom = 2.0f;
    static constexpr float kShowUntil = 4.0f;
    // Where the very first wait of a player starts, so that the pointer comes after 0.2 s.
    static constexpr float kFirstWaitStart = 1.8f;
    // Where the wait is put once checked, out of the window for the rest of the menu.
    static constexpr float kChecked = 10.0f;

    DialogueButtonGuide() = default;
    // A copy keeps the settings (remapped to its own parts), not the wait.
    DialogueButtonGuide(const DialogueButtonGuide& other);

    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::Object> guideObject;   // the pointer template
    engine::Handle<engine::Object> buttonParent;  // the menu's button holder
    engine::Handle<engine::Object> guideItem;     // the pointer; made from guideObject when not set

    // ---- the wait ---------------------------------------------------------------------------------
    bool isShowButton = false;      // a menu is waiting
    float cd = 0.0f;                // seconds of game time waited
    engine::Handle<engine::Object> ttt;  // the button last examined

    // ---- hub listeners ----------------------------------------------------------------------------
    // A choice button was shown: the first of a menu starts the wait.
    void ShowButtonAction(DialogueButtonType buttonType, int id);
    // A choice was tapped: the wait ends and the pointer hides.
    void ClickButtonAction(DialogueButtonType buttonType, int id);

    // ---- engine hooks -----------------------------------------------------------------------------
    // Makes the pointer when none was set, hidden, and starts listening to the hub.
    void OnBeforeFirstFrame() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    // Ends the wait and hides the pointer.
    void Disarm();
    // This guide's menu is up with a button in it: the button just shown is this UI's.
    bool ShowsMenu() const;
    // The menu being waited on is gone (its buttons were taken down).
    bool WaitedMenuEnded() const;
    // The pointer over the holder's first live child; none when there is no such child.
    void PlacePointer();

    // A button of the menu being waited on: the menu is up while it is. Empty when the holder had no
    // active child to follow, in which case only a tap ends the wait.
    engine::Handle<engine::Object> waitedButton_;
    bool listening_ = false;
};

}  // namespace orvo
