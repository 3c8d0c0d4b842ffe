/*
 * Plays the UI's one-shot sounds through a source that each instance makes for itself.
 */
#include "game/core/ui/UIAudio.h"

#include "engine/device/Haptics.h"

namespace orvo {

UIAudio::UIAudio() : audioSource_(std::make_unique<engine::AudioSource>()) {}

// Clip fields are listed by hand: one added to the class must join them, or copies lose it.
UIAudio::UIAudio(const UIAudio& other)
    : Cloneable(other),
      clickButtonClip(other.clickButtonClip),
      currencyClip(other.currencyClip),
      audioSource_(std::make_unique<engine::AudioSource>()) {}

void UIAudio::ClickButton() {
    audioSource_->PlayOneShot(clickButtonClip);
    engine::Haptics::Instance().Play(engine::HapticPreset::Selection);
}

void UIAudio::PlusCurrency() { audioSource_->PlayOneShot(currencyClip); }

}  // namespace orvo
