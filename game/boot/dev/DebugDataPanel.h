#pragma once
// DebugDataPanel: the developer panel's frame-rate and memory figures, refreshed once a second of game
// time: "Frame Rate: <1/frame time, two decimals> FPS" and "Memory Usage: <heap MB, two decimals>
// MB\nQualityLevel:<level>\nMemorySize:<device MB>". Each text is written only when the template set it.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <string>

namespace orvo {

class DebugDataPanel : public engine::Cloneable<DebugDataPanel, engine::Behaviour> {
public:
    engine::Handle<engine::Text> frameRateText;
    engine::Handle<engine::Text> memoryUsageText;
    float cd = 0.0f;

    static double BytesToMegabytes(std::size_t bytes) { return static_cast<double>(bytes) / 1048576.0; }
    // The two texts as they would be written for a frame of `frameSeconds`.
    static std::string FrameRateText(float frameSeconds);
    static std::string MemoryUsageText();

    void OnUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace orvo
