/*
 * Turns a favourability point from the dialogue hub into a stored value and a short card
 * animation. Init hooks PlusFavorability to the hub and records the card's rest position, from
 * which Show and PlayCard work out the waiting place, so Init has to run first. PlusFavorability
 * fills in name and portrait, stores the point and then starts PlayCard. A template part that is
 * missing is skipped rather than treated as an error.
 */
#include "game/story/FavorabilityPanel.h"

#include "engine/dialogue/DialogueManager.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenRunner.h"
#include "game/core/data/DataManager.h"
#include "game/story/DialogueAction.h"

namespace orvo {

// ---- the panel cycle ------------------------------------------------------------------------------

void FavorabilityPanel::Init() {
    UIBase::Init();
    // A panel destroyed later leaves the field assigned; the handle makes that listener a no-op.
    const engine::Handle<FavorabilityPanel> self(*this);
    DialogueAction::plusFavorability.Assign([self](const engine::Actor& actor) {
        if (FavorabilityPanel* live = self.Get()) live->PlusFavorability(actor);
    });
    // Read before Show moves the card. Captured afterwards, a rest place of x = 0 would be
    // recorded as -350 with the default diff.
    if (const engine::RectTransform* card = favorabilityItem.Get()) originPosition = card->anchoredPosition3D();
}

void FavorabilityPanel::Show() {
    UIBase::Show();
    if (engine::RectTransform* card = favorabilityItem.Get()) {
        // Computed from the captured rest position, not from where the card is now, so showing
        // twice does not push it further left: with a rest x of 100 and a diff of 350 it waits at
        // -250 both times.
        card->SetAnchoredPosition3D(originPosition - engine::Vec3{diff, 0.0f, 0.0f});
    }
}

void FavorabilityPanel::Hide() { UIBase::Hide(); }

// ---- a point --------------------------------------------------------------------------------------

void FavorabilityPanel::PlusFavorability(const engine::Actor& actor) {
    if (engine::Text* name = actorNameText.Get()) name->SetText(ActorDisplayName(actor));
    if (engine::Image* portrait = actorImage.Get()) {
        // An actor without an entry in the list gets an empty sprite name, so the previous actor's
        // portrait does not stay beside the new name.
        const std::string* sprite = GetSprite(actor.name);
        portrait->sprite = sprite == nullptr ? std::string() : *sprite;
    }

    // A conversation outside any played drama has no record to hold the point.
    if (DramaSchedule* record = DataManager::_playerData.GetDramaSchedul()) {
        // The key is the actor's database name, not the display name, which depends on the
        // language.
        record->PlusFavorability(actor.name);
    } else {
        // Without a record the point is lost, but the card still plays below.
        engine::Log::Warning("FavorabilityPanel: no progress record for the drama \"" +
                             DataManager::_playerData.dramaName + "\"; the point for \"" + actor.name +
                             "\" is not stored");
    }
    PlayCard();
}

const std::string* FavorabilityPanel::GetSprite(const std::string& actorName) const {
    for (const ActorData& data : actors) {
        if (data.name == actorName) return &data.sprite;
    }
    return nullptr;
}

// The dialogue databases carry one name per actor, the one the lines show as the speaker.
std::string FavorabilityPanel::ActorDisplayName(const engine::Actor& actor) {
    return std::string(actor.DisplayName(engine::DialogueManager::Shared().Language()));
}

// ---- the card -------------------------------------------------------------------------------------

void FavorabilityPanel::PlayCard() {
    engine::TweenRunner& runner = engine::TweenRunner::Main();
    engine::CanvasGroup* group = favorabilityGroup.Get();
    engine::RectTransform* card = favorabilityItem.Get();
    engine::RectTransform* heart = heartItem.Get();
    const engine::Vec3 waiting = originPosition - engine::Vec3{diff, 0.0f, 0.0f};

    // Each tween is owned by what it moves, so a part destroyed mid-animation simply stops moving.
    const auto fade = [&runner, group](float alpha) {
        return runner.To(engine::Handle<engine::HandleTarget>(group), [group] { return group->alpha(); },
                         [group](float value) { group->SetAlpha(value); }, alpha, kSlideSeconds);
    };
    const auto move = [&runner, card](const engine::Vec3& to) {
        return runner.To(engine::Handle<engine::HandleTarget>(card), [card] { return card->anchoredPosition3D(); },
                         [card](const engine::Vec3& value) { card->SetAnchoredPosition3D(value); }, to, kSlideSeconds);
    };
    const auto scale = [&runner, heart](float to) {
        return runner.To(engine::Handle<engine::HandleTarget>(heart), [heart] { return heart->localScale(); },
                         [heart](const engine::Vec3& value) { heart->SetLocalScale(value); },
                         engine::Vec3{to, to, to}, kBeatSeconds);
    };

    // The tweens start from whatever their getters return, so the card is first put back to its
    // starting state. Otherwise a point that comes while the card is half shown would fade and
    // slide from there.
    if (group != nullptr) group->SetAlpha(0.0f);
    if (card != nullptr) card->SetAnchoredPosition3D(waiting);

    engine::Sequence sequence = runner.CreateSequence(engine::Handle<engine::HandleTarget>(this));
    sequence.SetUpdate(engine::UpdateType::GameTime);
    // Arrive: fade in while sliding to the rest position.
    if (group != nullptr) sequence.Append(fade(1.0f));
    if (card != nullptr) {
        // Join runs a tween beside the one appended last, so slide and fade share the same 0.35 s.
        // Without a fade there is nothing to join, and the slide must be appended as a step of its
        // own.
        if (group != nullptr) {
            sequence.Join(move(originPosition));
        } else {
            sequence.Append(move(originPosition));
        }
    }
    // Stands in for the arrival when there is nothing to move or fade, so the burst still comes at
    // 0.35 s and the beat at 0.55 s.
    if (group == nullptr && card == nullptr) sequence.AppendInterval(kSlideSeconds);
    // Captured as a handle and looked up when the callback fires, because the particles may be
    // gone by then.
    const engine::Handle<engine::UIParticles> burst = particleImage;
    sequence.AppendCallback([burst] {
        if (engine::UIParticles* particles = burst.Get()) particles->Play();
    });
    sequence.AppendInterval(kBeforeBeatSeconds);
    // The beat.
    if (heart != nullptr) {
        // Up to 1.2 and back to 1, 0.25 s each way, so the beat lasts from 0.55 s to 1.05 s. The
        // branch without a heart waits for the same time.
        sequence.Append(scale(kHeartScale));
        sequence.Append(scale(1.0f));
    } else {
        sequence.AppendInterval(2 * kBeatSeconds);
    }
    // Holds until 1.75 s; the 0.35 s departure then ends at 2.1 s, which is kAnimationSeconds.
    sequence.AppendInterval(kHoldSeconds);
    // Leave: slide back to the waiting place while fading out.
    if (card != nullptr) sequence.Append(move(waiting));
    if (group != nullptr) {
        // The mirror of the arrival: here the slide is appended first and the fade joins it.
        if (card != nullptr) {
            sequence.Join(fade(0.0f));
        } else {
            sequence.Append(fade(0.0f));
        }
    }
    if (group == nullptr && card == nullptr) sequence.AppendInterval(kSlideSeconds);
}

// Points a copy's handles at its own parts; without this the copy would animate the card of the
// panel it was cloned from. The actor list, rest position and diff are plain values and need no
// remapping.
void FavorabilityPanel::RemapReferences(const engine::CloneMap& map) {
    UIBase::RemapReferences(map);
    actorImage = map.Remap(actorImage);
    actorNameText = map.Remap(actorNameText);
    favorabilityGroup = map.Remap(favorabilityGroup);
    favorabilityItem = map.Remap(favorabilityItem);
    heartItem = map.Remap(heartItem);
    particleImage = map.Remap(particleImage);
}

}  // namespace orvo
