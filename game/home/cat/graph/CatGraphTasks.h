#pragma once
// The eight tasks the cat's behaviour graph adds to the engine, and the registration of everything the
// cat's graph file names (the tasks, the CatState enum and the variable bindings to the cat's fields).
//
//   CheckCatState           condition: catState (CatState variable) == staticCatState (constant)
//   SetCatState             value (CatState variable) = catState (constant); succeeds at once
//   CallCustomMethodAction  invokes targetComponent (a callback variable) when it holds one
//   DOTweenLookAt           turns characterTransform to look at targetTransform over rotationSpeed s
//   RotateToAngle           turns and moves characterTransform onto targetTransform over rotationTime s
//   SetPosition             puts valueA at the world point valueB (operation has no effect)
//   WaitTimelineEnd         reports the director's duration to setTimeCallback, plays it, waits for its stop
//   StrokingCat             (CatInteract) three finger moves over the cat: mood and an EXP share
// Graph files name the timeline of WaitTimelineEnd by its object path under the cat ("Timelines/Feed")
// and StrokingCat's catLayer by layer name.
#include "engine/behaviour/TaskRegistry.h"

namespace orvo::KeepCat {

// Adds the cat's tasks, the enum "CatState" and the bindings (all idempotent):
//   KeepCatNodeCanvasData.catState             CatState
//   KeepCat_Cat.catEnterCallback               callback
//   KeepCat_Cat.feedingEndCallback             callback
//   KeepCat_Cat.catInteractEndCallback         callback
//   KeepCat_Cat.setFeedTimelineLength          floatCallback
//   KeepCat_Cat.catPosition / .enterPosition   transform
//   Cat.body                                   transform of the child kCatBodyName (the cat that moves)
//   Self.transform                             transform (the cat object's own)
inline constexpr const char* kCatBodyName = "CatBody";
void RegisterCatGraph(engine::TaskRegistry& registry = engine::TaskRegistry::Shared());

}  // namespace orvo::KeepCat
