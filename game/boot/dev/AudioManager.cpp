/*
 * Each label method reads the MusicVolume singleton once, at the moment of the call, so a label
 * keeps its text until the method is called again.
 */
#include "game/boot/dev/AudioManager.h"

#include "engine/device/MusicVolume.h"
#include "game/economy/ads/AdsSdk.h"

#include <fmt/format.h>

namespace orvo {

void AudioManager::GetAudioVolumn(engine::Text& text) {
    text.SetText(fmt::format("{}", engine::MusicVolume::Instance().Fraction()));
}

void AudioManager::IsAppMuted(engine::Text& text) {
    text.SetText(engine::MusicVolume::Instance().Muted() ? "静音" : "响铃");
}

void AudioManager::AD() { AdsSdk::AD().ShowInterstitial("", nullptr); }

void AudioManager::RV() {
    AdsSdk::AD().ShowRewardedAd("", [] {});
}

}  // namespace orvo
