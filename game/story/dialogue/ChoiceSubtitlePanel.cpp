/*
 * Shows a subtitle through the stock panel, then looks up the actor named by its entry and raises
 * a favourability point for it on the hub.
 */
#include "game/story/dialogue/ChoiceSubtitlePanel.h"

#include "engine/dialogue/DialogueManager.h"
#include "game/story/DialogueAction.h"
#include "game/story/dialogue/ChoiceMenuPanel.h"

namespace orvo {

void ChoiceSubtitlePanel::ShowSubtitle(const engine::Subtitle& subtitle) {
    engine::StandardUISubtitlePanel::ShowSubtitle(subtitle);
    // Checked after the stock display, so a line without an entry still appears but scores
    // nothing.
    if (subtitle.entry == nullptr) return;
    const int actorId = ChoiceMenuPanel::GetActorName(subtitle.fields());
    if (actorId == -1) return;
    const engine::Actor* actor = engine::DialogueManager::Shared().FindActor(actorId);
    if (actor != nullptr && DialogueAction::plusFavorability.IsSet()) DialogueAction::plusFavorability.Invoke(*actor);
}

}  // namespace orvo
