#pragma once
// The cat's current state, on the cat's object: the one value through which the cat room and the cat
// scene tell the cat's behaviour graph what to do. The graph binds a blackboard variable to `catState`.
#include "engine/core/Component.h"
#include "game/home/cat/CatState.h"

namespace orvo {

class KeepCatNodeCanvasData : public engine::Cloneable<KeepCatNodeCanvasData, engine::Component> {
public:
    KeepCat::CatState catState = KeepCat::CatState::Idle;
};

}  // namespace orvo
