/*
 * Links the device's music volume to a slider and a label in both directions. Device changes
 * travel from the registered callback through the proxy to the listener given to Init, which
 * updates the view. Slider changes go through onValueChanged to SetMusicVoiceVolumn. The callbacks
 * outlive the calls that set them up, so each checks that its target still exists before using it.
 */
#include "game/core/dev/VoiceVolumnWrapper.h"

#include "engine/core/Log.h"
#include "engine/device/MusicVolume.h"

#include <fmt/format.h>

namespace orvo::AndroidWrapper {

void VoiceVolumnChangedIntereface::VoiceVolumnChanged(int value) {
    if (listener_) listener_(value);
    engine::Log::Info(std::string(kTypeName) + "/VoiceVolumnChanged()/ 监听音量变化的接口函数执行");
}

void VoiceVolumnWrapper::Init(VoiceVolumnChangedListener listener) {
    // The wrapper holds the only lasting owner of the proxy. The callback keeps a weak pointer, so
    // once the wrapper is gone, or another Init has replaced the proxy, a late report is dropped.
    proxy_ = std::make_shared<VoiceVolumnChangedIntereface>(std::move(listener));
    std::weak_ptr<VoiceVolumnChangedIntereface> proxy = proxy_;
    engine::MusicVolume::Instance().RegisterListener([proxy](int value) {
        if (auto live = proxy.lock()) live->VoiceVolumnChanged(value);
    });
}

int VoiceVolumnWrapper::GetMusicVoiceCurrentValue() const { return engine::MusicVolume::Instance().Current(); }
int VoiceVolumnWrapper::GetMusicVoiceMax() const { return engine::MusicVolume::Instance().Max(); }
int VoiceVolumnWrapper::GetMusicVoiceMin() const { return engine::MusicVolume::Instance().Min(); }
void VoiceVolumnWrapper::SetMusicVoiceVolumn(int value) { engine::MusicVolume::Instance().Set(value); }
void VoiceVolumnWrapper::unregisterVolumeReceiver() { engine::MusicVolume::Instance().UnregisterListener(); }

void VoiceVolumnWrapper::OnDestroyed() {
    unregisterVolumeReceiver();
    // The base call must stay: it clears the singleton pointer and makes Instance() return none
    // from here on.
    SceneSingleton::OnDestroyed();
}

}  // namespace orvo::AndroidWrapper

namespace orvo {

using AndroidWrapper::VoiceVolumnWrapper;

void TestVoiceVolumnWrapper::OnBeforeFirstFrame() {
    engine::Log::Error("声音---------------init-------------");
    InitSlider();
    // The handle, unlike a raw this, can be tested in the callback after the view has been
    // destroyed.
    engine::Handle<TestVoiceVolumnWrapper> self(this);
    if (VoiceVolumnWrapper* wrapper = VoiceVolumnWrapper::Instance()) {
        wrapper->Init([self](int value) {
            if (self) self->SetVolumnListener(value);
        });
    }
}

void TestVoiceVolumnWrapper::InitSlider() {
    VoiceVolumnWrapper* wrapper = VoiceVolumnWrapper::Instance();
    if (!Volumn_Slider || wrapper == nullptr) return;
    // The range comes from the device and is set before the value, so that the current volume is
    // placed on the device's own scale.
    Volumn_Slider->SetMaxValue(static_cast<float>(wrapper->GetMusicVoiceMax()));
    engine::Log::Error("声音--------------设置最大值--------------");
    Volumn_Slider->SetMinValue(static_cast<float>(wrapper->GetMusicVoiceMin()));
    engine::Log::Error("声音--------------设置最小值--------------");
    Volumn_Slider->SetWholeNumbers(true);
    engine::Log::Error("声音--------------设置整数变化--------------");
    // Showing the current volume is not a user change, so it is set without notifying listeners.
    Volumn_Slider->SetValueWithoutNotify(static_cast<float>(wrapper->GetMusicVoiceCurrentValue()));
    Volumn_Slider->onValueChanged.AddListener([](float value) {
        engine::Log::Error("声音--------------监听事件--------------");
        // The wrapper is fetched anew on each change because it may have been destroyed since.
        // Whole-number mode means the cast to int drops no fraction.
        if (VoiceVolumnWrapper* live = VoiceVolumnWrapper::Instance()) live->SetMusicVoiceVolumn(static_cast<int>(value));
    });
    SetTextValue(Volumn_Slider->value());
}

void TestVoiceVolumnWrapper::SetTextValue(float value) {
    // The label shows the slider's own value (the argument only when there is no slider).
    if (Volumn_Text) Volumn_Text->SetText(fmt::format("{:.2f}", Volumn_Slider ? Volumn_Slider->value() : value));
}

void TestVoiceVolumnWrapper::SetVolumnListener(int value) {
    // The slider moves first because SetTextValue reads the slider's value in preference to its
    // argument.
    if (Volumn_Slider) Volumn_Slider->SetValue(static_cast<float>(value));
    SetTextValue(static_cast<float>(value));
}

void TestVoiceVolumnWrapper::SetSliderValue(float value) {
    if (Volumn_Slider) Volumn_Slider->SetValue(value);
}

void TestVoiceVolumnWrapper::RemapReferences(const engine::CloneMap& map) {
    Volumn_Slider = map.Remap(Volumn_Slider);
    Volumn_Text = map.Remap(Volumn_Text);
}

}  // namespace orvo
