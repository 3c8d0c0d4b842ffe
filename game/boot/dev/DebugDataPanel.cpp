/*
 * Turns the current frame time and the device's figures into two labels. OnUpdate counts cd down
 * and, when it runs out, passes that one frame's length to FrameRateText, so the rate is that of a
 * single frame, not an average: 0.02 s gives 50.00.
 */
#include "game/boot/dev/DebugDataPanel.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"

#include <fmt/format.h>

namespace orvo {

std::string DebugDataPanel::FrameRateText(float frameSeconds) {
    // A frozen frame (time scale 0) has no rate: show 0 rather than infinity.
    const double fps = frameSeconds > 0.0f ? 1.0 / frameSeconds : 0.0;
    return fmt::format("Frame Rate: {:.2f} FPS", fps);
}

std::string DebugDataPanel::MemoryUsageText() {
    const engine::Device& device = engine::Device::Instance();
    return fmt::format("Memory Usage: {:.2f} MB\nQualityLevel:{}\nMemorySize:{}",
                       BytesToMegabytes(device.AllocatedMemoryBytes()), device.QualityLevel(),
                       device.SystemMemorySize());
}

void DebugDataPanel::OnUpdate() {
    const float frame = engine::Time::Main().deltaTime();
    cd -= frame;
    // cd starts at 0, so the first update writes the texts without waiting a second.
    if (cd > 0.0f) return;
    cd = 1.0f;
    if (frameRateText) frameRateText->SetText(FrameRateText(frame));
    if (memoryUsageText) memoryUsageText->SetText(MemoryUsageText());
}

void DebugDataPanel::RemapReferences(const engine::CloneMap& map) {
    frameRateText = map.Remap(frameRateText);
    memoryUsageText = map.Remap(memoryUsageText);
}

}  // namespace orvo
