#pragma once
// The favourability popup: every favourability point the choice menu or the subtitle panel raises
// through the dialogue hub lands here. The point is stored in the current drama's progress record and a
// short card slides in from the left with the actor's name, portrait and a beating heart (about 2.1 s
// of game time), then slides out again.
//
// The start-up sequence opens the panel once and it stays open for the rest of the run; between points
// the card waits transparent, `diff` units left of its rest position. The panel listens to the hub from
// Init on, replacing any earlier listener of plusFavorability.
#include "game/core/ui/UIBase.h"

#include "engine/core/Handle.h"
#include "engine/dialogue/DialogueDatabase.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticles.h"

#include <string>
#include <vector>

namespace orvo {

class FavorabilityPanel : public engine::Cloneable<FavorabilityPanel, UIBase> {
public:
    // A portrait by the actor's name in the dialogue database.
    struct ActorData {
        std::string name;
        std::string sprite;  // the sprite's name
    };

    // Seconds of each step of the card's animation, in order.
    static constexpr float kSlideSeconds = 0.35f;      // slide and fade in, and out again
    static constexpr float kBeforeBeatSeconds = 0.2f;  // after arriving, before the heart beats
    static constexpr float kBeatSeconds = 0.25f;       // the heart grows, then shrinks back
    static constexpr float kHoldSeconds = 0.7f;        // after the beat, before leaving
    static constexpr float kHeartScale = 1.2f;
    static constexpr float kAnimationSeconds =
        kSlideSeconds + kBeforeBeatSeconds + 2 * kBeatSeconds + kHoldSeconds + kSlideSeconds;

    // ---- set by the template ----------------------------------------------------------------------
    engine::Handle<engine::Image> actorImage;            // the actor's portrait
    engine::Handle<engine::Text> actorNameText;          // the actor's display name
    engine::Handle<engine::CanvasGroup> favorabilityGroup;  // the card's transparency
    engine::Handle<engine::RectTransform> favorabilityItem;  // the card
    engine::Handle<engine::RectTransform> heartItem;     // the heart that beats
    engine::Handle<engine::UIParticles> particleImage;   // hearts burst when the card arrives
    std::vector<ActorData> actors;
    engine::Vec3 originPosition{};  // the card's rest position, captured at Init
    float diff = 350.0f;            // how far left of its rest position the card waits

    // ---- the panel cycle --------------------------------------------------------------------------
    // Takes over the hub's plusFavorability and captures the card's rest position.
    void Init() override;
    // Puts the card at its waiting place, left of the rest position.
    void Show() override;
    void Hide() override;

    // ---- a point ----------------------------------------------------------------------------------
    // Shows the actor on the card, stores the point in the current drama's record and plays the card.
    // A point during a running animation starts a new one at once; the earlier one is not stopped.
    void PlusFavorability(const engine::Actor& actor);
    // The portrait of the first entry of `actors` with that name; nullptr when none has it.
    const std::string* GetSprite(const std::string& actorName) const;
    // The name the card shows for an actor.
    static std::string ActorDisplayName(const engine::Actor& actor);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void PlayCard();
};

}  // namespace orvo
