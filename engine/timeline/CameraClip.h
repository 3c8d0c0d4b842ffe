#pragma once
// CameraClip: what a clip of a camera track does to the CameraBrain bound to the track.
//
// Clip settings: { "start": 0, "duration": 3, "camera": "CM Close" }, where "camera" is the name of the
// scene object that carries the virtual camera (VirtualCamera::FindByName, inactive objects included).
// When the play head enters the clip the camera is looked up and the brain shows it as an override
// (CameraBrain.h) until the play head leaves the clip or the director stops; a director pause keeps it.
// A name that finds no virtual camera is logged as a warning and the brain keeps its own choice. A
// binding that is not a camera brain (or an object carrying one) gets nothing. Main thread only.
#include "engine/timeline/ClipBehaviour.h"

#include <memory>

namespace engine {

struct CameraClip {
    // The behaviour a director makes for a clip of a camera track.
    static std::unique_ptr<ClipBehaviour> CreateBehaviour(const TimelineClip& clip);
};

}  // namespace engine
