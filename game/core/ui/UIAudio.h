#pragma once
// The shared click and currency sounds of the UI, on the UI root.
//
// The root's component is the one every panel reaches through UIAudio::Audio(): the most recently
// created live instance (there is one UI root per run). Clip names are set by the root's template.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/device/Audio.h"

#include <memory>
#include <string>

namespace orvo {

class UIAudio : public engine::Cloneable<UIAudio, engine::Behaviour> {
public:
    UIAudio();
    // A copy gets a source of its own (sources cannot be shared) with the same clips.
    UIAudio(const UIAudio& other);

    // ---- set by the template ----------------------------------------------------------------------
    std::string clickButtonClip;
    std::string currencyClip;

    // ---- the instance -----------------------------------------------------------------------------
    // The live instance, or nullptr before the UI root exists (or after it is gone).
    static UIAudio* Audio() { return _audio.Get(); }
    engine::AudioSource& audioSource() { return *audioSource_; }

    // ---- sounds -----------------------------------------------------------------------------------
    // The click clip once, and the haptics selection preset.
    void ClickButton();
    // The currency clip once (the wallet calls it on every gain).
    void PlusCurrency();

    void OnCreated() override { _audio = this; }

private:
    static inline engine::Handle<UIAudio> _audio;
    std::unique_ptr<engine::AudioSource> audioSource_;
};

}  // namespace orvo
