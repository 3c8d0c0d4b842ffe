#pragma once
// AudioManager: a developer test view of the platform's audio-utility plug-in (here the device layer's
// MusicVolume), with two ad-test buttons. Nothing in the game places it; a developer's scene does.
//   GetAudioVolumn(text)  writes the plug-in's volume (0..1) into the label.
//   IsAppMuted(text)      writes "静音" when the app is muted, else "响铃".
//   AD() / RV()           an interstitial / a rewarded video with an empty placement and no reward.
//   RequestAudioFocus(), ReleaseAudioFocus()  do nothing.
#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace orvo {

class AudioManager : public engine::Cloneable<AudioManager, engine::Behaviour> {
public:
    void GetAudioVolumn(engine::Text& text);
    void IsAppMuted(engine::Text& text);
    void AD();
    void RV();
    void RequestAudioFocus() {}
    void ReleaseAudioFocus() {}
};

}  // namespace orvo
