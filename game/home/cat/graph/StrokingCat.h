#pragma once
// StrokingCat: the stroke, as a task of the cat's graph. While the primary pointer is held, a ray from
// the main camera through it is cast against the cat's layer; every 0.3 s of a finger on the cat a soft
// haptic plays. The first hit sets the start point; each later hit at least 0.01 units from it is a
// stroke move and the new start point. At the third move the task succeeds, sends Mood maxMood / 3 and
// then CatStrokeCallback's EXP share. Lifting the finger forgets the start point.
#include "engine/behaviour/Task.h"
#include "engine/behaviour/TaskRegistry.h"
#include "engine/physics/Physics.h"

#include <string>

namespace orvo::CatInteract {

class StrokingCat : public engine::ActionTask {
public:
    static constexpr float kMinMove = 0.01f;       // units
    static constexpr float kHapticPeriod = 0.3f;   // seconds
    static constexpr int kMoves = 3;

    // ---- parameters ----------------------------------------------------------------------------
    std::string catLayer;  // a layer name
    engine::Param<int> exp;
    engine::Param<int> maxMood = engine::Param<int>::Constant(10);
    engine::Param<int> maxEXP = engine::Param<int>::Constant(10);

    // ---- run-time ------------------------------------------------------------------------------
    engine::Vec3 startPoint{};
    bool isButtonDown = false;
    int strokeCount = 0;
    float musicTime = 0.0f;  // kept across runs of the task

    void ReadParams(engine::ParamReader& reader) override;
    void Resolve(engine::Blackboard& blackboard) override;

    // Adds the EXP share (ceil(maxEXP / 3), cut to what is left below maxEXP) and sends it.
    virtual void CatStrokeCallback();

protected:
    void OnExecute() override;
    void OnUpdate() override;

private:
    engine::LayerMask mask_{0};
};

}  // namespace orvo::CatInteract
