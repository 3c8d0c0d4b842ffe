#pragma once
// ChoiceResponseButton: the response button of the story's choice menu (ChoiceMenuPanel.h), the base
// of its three kinds. It knows which entry its choice leads to and which actor, if any, gains a
// favourability point when the choice is taken.
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/dialogue/StandardUIResponseButton.h"
#include "game/story/DialogueAction.h"

namespace orvo {

class ChoiceResponseButton : public engine::Cloneable<ChoiceResponseButton, engine::StandardUIResponseButton> {
public:
    // ---- set up by the menu -----------------------------------------------------------------------
    // `_ID` = entryId. Actor id -1, or an id the master database does not hold, raises no point.
    void SetFavorability(int actorId, int entryId);

    int _ID = 0;                                        // the entry this choice leads to
    const engine::Actor* favorabilityActor = nullptr;  // gains a point when the choice is taken
    bool isPlusFavorability = false;

    // ---- the tap ----------------------------------------------------------------------------------
    // The stock selection; when the dialogue took it, then the favourability point.
    void OnClick() override;

protected:
    // The choice as the button shows it at the tap: the response of that menu, where it goes and who
    // gains a point for it.
    struct HeldChoice {
        engine::Response response;
        engine::ResponseTarget* target = nullptr;
        const engine::Actor* actor = nullptr;
    };
    HeldChoice Hold() const;
    // Hands the held choice to its target; when the target takes it, the favourability point. True
    // when it was taken.
    static bool Take(const HeldChoice& choice);

    // Reports to the hub's show and click fields, when they are set.
    static void RaiseShow(DialogueButtonType type, int id);
    static void RaiseClick(DialogueButtonType type, int id);
    // This button's selection as it stands now, for a payment or a reward that may arrive later. It
    // takes nothing (and answers false) once this button is gone or its menu has moved on, even when
    // the button has been given a response of a later menu meanwhile.
    DialogueDelegate::ChoiceCallback TakeLater();
};

}  // namespace orvo
