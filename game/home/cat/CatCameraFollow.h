#pragma once
// Keeps its object (a camera of the cat scene) at a fixed world offset from a followed object.
//
// Before its first frame it stands at the followed position + offset and takes `dis`, the length of the
// offset. Each fixed step: when it has fallen 1.5 x `dis` or more behind, it jumps to the offset point;
// then it moves towards the offset point by at most 10 units per second, arriving exactly when closer.
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"
#include "engine/render/Transform.h"

namespace orvo {

class CatCameraFollow : public engine::Cloneable<CatCameraFollow, engine::Behaviour> {
public:
    static constexpr float kSpeed = 10.0f;          // units per second
    static constexpr float kJumpDistance = 1.5f;    // times `dis`

    engine::Handle<engine::Transform> followObject;
    engine::Vec3 followOffset{};
    float dis = 0.0f;  // run-time

    void OnBeforeFirstFrame() override;
    void OnFixedUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override { followObject = map.Remap(followObject); }

private:
    engine::Transform* Own() const;
};

}  // namespace orvo
