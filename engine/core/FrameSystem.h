#pragma once
// Frame systems: per-frame work of other modules that the frame loop runs without knowing its insides.
//
// The tween runner, the timeline runner and the like derive from FrameSystem and are added to the Runtime
// at a stage (Runtime::AddSystem). The stages run after the async completions and before end-of-frame
// destruction, in this order; systems of one stage run in the order they were added.
namespace engine {

class Time;

enum class FrameStage {
    GameTimeTweens,  // tweens on game time
    UnscaledTweens,  // tweens on real time
    Timelines,       // timeline directors (game time)
    LateFrame,       // last look at the frame before destruction (immediate GUI, the screen front-end)
};

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void RunFrame(const Time& time) = 0;
};

}  // namespace engine
