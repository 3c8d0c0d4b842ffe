#pragma once
// The closet stage in the main-scene template: the stage object "Closet" with its cameras, backgrounds
// and directors as the closet content describes them (ClosetStageContent.h), turning the heroine `rig`.
#include "engine/core/Object.h"
#include "game/dressup/ClosetStageContent.h"
#include "game/dressup/ClothChangingScene.h"

namespace orvo {

ClothChangingScene& BuildClosetStage(engine::Object& parent, engine::Object& rig, const ClosetStageContent& content);

}  // namespace orvo
