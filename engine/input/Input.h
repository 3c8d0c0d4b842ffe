#pragma once
// Input: the fingers on the screen, frame by frame, as game code reads them (a turntable turned by a drag).
//
// The front-ends feed it: BeginTouch, MoveTouch, EndTouch and CancelTouch report what a finger did since
// the last frame, in screen pixels (origin bottom-left, y up, like the event system's points). Game code
// reads the touches of the current frame: touchCount(), GetTouch(i), IsPointerOverUI(i).
//
// Frames: what was fed before a frame's first read (or, without reads, before its end) is what that
// frame sees; anything fed later in the frame waits for the next one. Each touch is seen in a frame as
//   Began       the frame after it went down (position: where it is now; delta zero),
//   Moved       a frame after it moved (delta: the pixels moved since the frame before),
//   Stationary  a frame in which it did not move,
//   Ended / Canceled  the frame after it lifted (or was cancelled), once; it is gone the frame after.
// A finger that goes down and lifts between two frames is seen Began in one frame and Ended in the next,
// so no tap is lost. Touches are ordered by the frame they were first seen in (fingers first seen in
// one frame by finger id): GetTouch(0) is the first finger.
//
// Pointer over UI: each touch records whether the event system's hit test (EventSystem.h) finds a UI
// raycast target at its position, taken in the frames it is seen beginning, moving or ending (a finger
// held still keeps its answer). With forwardToEventSystem (on by
// default) every fed touch is also given to the event system as a pointer of the same id, so that one
// finger both taps buttons and drags the 3-D view, as on a device.
//
// Injection: InjectDrag scripts a finger drag over the coming frames (the terminal turns the heroine by
// keys this way): the finger goes down at `from`, moves by `delta` spread evenly over `frames` frames,
// and lifts. A drag injected while the last one is still moving lengthens it (the finger stays down).
//
// The input of the current Runtime is Input::Main() (made on first use, owned by the Runtime). Reading
// and feeding allocate nothing. Main thread only.
#include "engine/core/FrameSystem.h"
#include "engine/math/Vector.h"

#include <array>
#include <cstdint>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // pixels
    Vec2 deltaPosition;  // pixels moved since the previous frame
    bool overUI = false; // a UI raycast target lies under it
};

// The primary pointer (the first finger, or the mouse's left button) as a frame sees it.
struct PointerState {
    bool held = false;      // down in this frame
    bool released = false;  // lifted (or cancelled) in this frame
    Vec2 position;          // pixels
};

class Input : public FrameSystem {
public:
    static constexpr int kMaxTouches = 4;
    // The finger id InjectDrag uses.
    static constexpr int kInjectedFingerId = kMaxTouches - 1;

    static Input& Main();

    // ---- reading this frame --------------------------------------------------------------------
    int touchCount();
    // std::out_of_range unless 0 <= index < touchCount().
    const Touch& GetTouch(int index);
    // The touch at `index` lies over a UI raycast target; false when there is no such touch.
    bool IsPointerOverUI(int index = 0);
    // The first touch of this frame as the primary pointer (nothing held when there is none).
    PointerState PrimaryPointer();

    // ---- fed by the front-ends (false when refused: id out of 0..kMaxTouches-1, a finger that is
    // already down, or one that is not) -----------------------------------------------------------
    bool BeginTouch(int fingerId, Vec2 position);
    bool MoveTouch(int fingerId, Vec2 position);
    bool EndTouch(int fingerId, Vec2 position);
    bool CancelTouch(int fingerId);
    bool forwardToEventSystem = true;

    // ---- injected gestures ---------------------------------------------------------------------
    // A drag by kInjectedFingerId (see the header comment); false when `frames` < 1 or that finger is
    // held by a front-end.
    bool InjectDrag(Vec2 from, Vec2 delta, int frames);
    bool isInjecting() const { return injection_.active; }

    // The frame loop's late pass: makes sure each frame takes in what was fed, even unread.
    void RunFrame(const Time& time) override;

private:
    // What a finger did since the last frame took it in.
    struct Pending {
        bool down = false;      // went down, not yet seen
        bool held = false;      // down as far as the feeding side knows
        bool moved = false;
        bool lifted = false;    // ended or cancelled, not yet seen
        bool canceled = false;
        Vec2 position;
        Vec2 delta;
    };
    struct Injection {
        bool active = false;
        Vec2 remaining;         // pixels still to move
        int steps = 0;          // frames still to move in
    };

    // Takes in what was fed, once per frame.
    void Sync();
    void Advance();
    void StepInjection();
    bool RaycastUI(Vec2 position);

    std::array<Touch, kMaxTouches> touches_{};
    int count_ = 0;
    std::array<Pending, kMaxTouches> pending_{};
    Injection injection_;
    bool injectedLiftPending_ = false;  // the injected drag's lift is fed but not yet seen
    std::uint64_t syncedFrame_ = 0;
    bool synced_ = false;
};

}  // namespace engine
