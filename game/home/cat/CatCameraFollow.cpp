/*
 * Places the object at its offset point before the first frame, then closes the gap to that point
 * on each fixed step. Both steps do nothing while either transform is missing.
 */
#include "game/home/cat/CatCameraFollow.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace orvo {

engine::Transform* CatCameraFollow::Own() const { return object().GetComponent<engine::Transform>(); }

void CatCameraFollow::OnBeforeFirstFrame() {
    engine::Transform* own = Own();
    engine::Transform* followed = followObject.Get();
    if (own == nullptr || followed == nullptr) return;
    own->SetPosition(followed->position() + followOffset);
    dis = (own->position() - followed->position()).Length();
}

void CatCameraFollow::OnFixedUpdate() {
    engine::Transform* own = Own();
    engine::Transform* followed = followObject.Get();
    if (own == nullptr || followed == nullptr) return;
    const engine::Vec3 target = followed->position() + followOffset;
    // The distance is measured to the followed object, not to the offset point: with an offset of
    // length 4 the jump comes at 6. After a jump the move below has nothing left to cover.
    if ((own->position() - followed->position()).Length() >= kJumpDistance * dis) own->SetPosition(target);
    own->SetPosition(engine::MoveTowards(own->position(), target, kSpeed * engine::Time::Main().fixedDeltaTime()));
}

}  // namespace orvo
