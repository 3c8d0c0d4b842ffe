#pragma once
// The pause button and pause menu (catalogue key "GameSettingsPanel"): the pause button at the top
// right, and the menu sheet over the whole screen with the episode label, the sound switch (faces
// "SoundOn" / "SoundOff"), and the continue, restart and exit buttons. Layer 1, order 10.
#include "engine/core/Object.h"

namespace orvo {

inline constexpr int kGameSettingsPanelLayer = 1;
inline constexpr int kGameSettingsPanelOrder = 10;

engine::Object& BuildGameSettingsPanelTemplate();

}  // namespace orvo
