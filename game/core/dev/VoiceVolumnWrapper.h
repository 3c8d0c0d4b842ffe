#pragma once
// The bridge to the platform's music-volume plug-in (here the device layer's MusicVolume), for developer
// test views; no flow of the game uses it.
//
// VoiceVolumnWrapper (singleton scene component): Init(listener) hands the plug-in a listener proxy and
// registers the volume receiver; the Get*/Set* calls go straight to the plug-in; on destruction it
// unregisters the receiver. VoiceVolumnChangedIntereface is the proxy: when the plug-in reports a change
// it calls the wrapped listener and logs "<its type name>/VoiceVolumnChanged()/ 监听音量变化的接口函数执行".
//
// TestVoiceVolumnWrapper: a slider and a label bound to the bridge (logs at error level, as the platform
// test view did, so they stand out in a device log).
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/dev/SceneSingleton.h"

#include <functional>
#include <memory>

namespace orvo::AndroidWrapper {

using VoiceVolumnChangedListener = std::function<void(int value)>;

class VoiceVolumnChangedIntereface {
public:
    static constexpr const char* kTypeName = "VoiceVolumnChangedIntereface";
    explicit VoiceVolumnChangedIntereface(VoiceVolumnChangedListener listener) : listener_(std::move(listener)) {}
    // What the plug-in calls.
    void VoiceVolumnChanged(int value);

private:
    VoiceVolumnChangedListener listener_;
};

class VoiceVolumnWrapper : public engine::Cloneable<VoiceVolumnWrapper, SceneSingleton<VoiceVolumnWrapper>> {
public:
    static constexpr const char* kTypeName = "VoiceVolumnWrapper";

    void Init(VoiceVolumnChangedListener listener);
    int GetMusicVoiceCurrentValue() const;
    int GetMusicVoiceMax() const;
    int GetMusicVoiceMin() const;
    void SetMusicVoiceVolumn(int value);
    void unregisterVolumeReceiver();

    void OnDestroyed() override;

private:
    std::shared_ptr<VoiceVolumnChangedIntereface> proxy_;
};

}  // namespace orvo::AndroidWrapper

namespace orvo {

class TestVoiceVolumnWrapper : public engine::Cloneable<TestVoiceVolumnWrapper, engine::Behaviour> {
public:
    engine::Handle<engine::Slider> Volumn_Slider;
    engine::Handle<engine::Text> Volumn_Text;

    void InitSlider();
    void SetTextValue(float value);
    void SetVolumnListener(int value);
    void SetSliderValue(float value);

    void OnBeforeFirstFrame() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
