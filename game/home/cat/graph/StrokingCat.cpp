/*
 * Counts finger moves over the cat and, at the last one, ends the task and hands out the rewards.
 * ReadParams and Resolve prepare the parameters and the layer mask, OnExecute clears the state of
 * the previous run, and OnUpdate then works on startPoint, isButtonDown and strokeCount until the
 * count is full. Mood is only sent, while the EXP share is also written to the graph's variable.
 */
#include "game/home/cat/graph/StrokingCat.h"

#include "engine/device/Haptics.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/home/cat/RewardItemType.h"

#include <cmath>

namespace orvo::CatInteract {

using KeepCat::RewardBubbles;
using KeepCat::RewardItemType;

void StrokingCat::ReadParams(engine::ParamReader& reader) {
    reader.Text("catLayer", catLayer, true);
    reader.Read("exp", exp, true);
    // CatStrokeCallback writes the new total back, and a constant could not take it.
    if (!exp.isVariable()) reader.Fail("\"exp\" must name an int variable");
    reader.Read("maxMood", maxMood);
    reader.Read("maxEXP", maxEXP);
}

void StrokingCat::Resolve(engine::Blackboard& blackboard) {
    exp.Resolve(blackboard);
    maxMood.Resolve(blackboard);
    maxEXP.Resolve(blackboard);
    mask_ = engine::Layers::GetMask(catLayer);
}

void StrokingCat::OnExecute() {
    isButtonDown = false;
    strokeCount = 0;
}

void StrokingCat::OnUpdate() {
    const engine::PointerState pointer = engine::Input::Main().PrimaryPointer();
    if (pointer.held) {
        engine::Camera* camera = engine::Camera::Main();
        engine::RaycastHit hit;
        if (camera != nullptr &&
            engine::Physics::Raycast(camera->ScreenPointToRay(pointer.position), hit,
                                     std::numeric_limits<float>::infinity(), mask_)) {
            musicTime += deltaTime();
            if (musicTime >= kHapticPeriod) {
                musicTime = 0.0f;
                engine::Haptics::Instance().Play(engine::HapticPreset::SoftImpact);
            }
            if (!isButtonDown) {
                startPoint = hit.point;
                isButtonDown = true;
            } else if ((hit.point - startPoint).Length() >= kMinMove) {
                startPoint = hit.point;
                if (++strokeCount >= kMoves) {
                    strokeCount = 0;
                    EndAction(true);
                    RewardBubbles::Send(RewardItemType::Mood, maxMood.Value() / 3);
                    CatStrokeCallback();
                }
            }
        }
    }
    // Checked outside the hit test, so a lift off the cat counts too; strokeCount stays, so the
    // three moves may come from separate touches.
    if (pointer.released) isButtonDown = false;
}

void StrokingCat::CatStrokeCallback() {
    const int current = exp.Value();
    const int most = maxEXP.Value();
    if (current >= most) return;
    // Rounded up so that three shares reach the cap: with maxEXP 10 a share is 4, giving 4, 8 and
    // then 10, as the third is cut to 2.
    int share = static_cast<int>(std::ceil(static_cast<double>(most) / 3.0));
    if (current + share > most) share = most - current;
    exp.Write(current + share);
    RewardBubbles::Send(RewardItemType::EXP, share);
}

}  // namespace orvo::CatInteract
