#pragma once
// EventSystem: turns pointer input at screen points into UI events, through the same hit test for a
// finger, a test and the terminal's numbered taps.
//
// Hit test (Raycast): the root canvases that are live, from the top one down (draw order in Canvas.h);
// within a canvas the objects active in the hierarchy, later siblings over earlier ones and children over
// their parent. A graphic is hit when raycastTarget is on, the point lies in its rectangle (seen through
// the canvas's event camera), no canvas group above it has blocksRaycasts off and every HitTestFilter on
// it or above it accepts the point. The first canvas with a hit decides; lower canvases are not asked.
//
// Events (PointerEvents.h), per pointer:
//   down    OnPointerDown to the nearest down handler from the hit upwards; that object (or, without
//           one, the nearest click handler) is the press.
//   move    enter/exit as the pointer crosses handlers, OnPointerMove over a move handler; while pressed,
//           a move of dragThreshold pixels from the press point begins a drag on the nearest DragHandler
//           (a press elsewhere then gets its up at once and loses its click), and each move drags.
//   up      OnPointerUp to the press; OnPointerClick when the nearest click handler under the pointer is
//           the press and no drag took it; OnEndDrag; then, as a finger lifts, exit.
// A Button acts on the click only while interactable (its switch and its canvas groups), so a covered or
// disabled button swallows nothing that reaches another control. Handles keep every remembered target:
// an object destroyed mid-gesture simply gets no further events.
//
// The event system of the current Runtime is EventSystem::Main() (made on first use, owned by the
// Runtime). Taps allocate nothing once its buffers have grown.
#include "engine/core/FrameSystem.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/math/Vector.h"

#include <array>
#include <optional>
#include <functional>
#include <vector>

namespace engine {

class Object;

// A button the terminal can offer, with a screen point where a tap reaches it.
struct ClickableButton {
    Handle<Button> button;
    Vec2 screenPoint;
};

class EventSystem : public FrameSystem {
public:
    static constexpr int kMaxPointers = 4;

    static EventSystem& Main();

    // ---- hit test ------------------------------------------------------------------------------
    struct RaycastResult {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;            // the root canvas it was found on
        const UICamera* camera = nullptr;    // that canvas's event camera
    };
    // The topmost raycast target at `screenPoint`; false over nothing. Pointers are valid until objects
    // are destroyed (end of frame).
    bool Raycast(Vec2 screenPoint, RaycastResult& result);
    bool IsPointerOverUI(Vec2 screenPoint);
    // The pointer is down and its last event found a raycast target under it.
    bool IsPointerOverUI(int pointerId = 0) const;
    // The lowest id of a pointer that is down; nothing when the screen is not touched.
    std::optional<int> FirstPointerDown() const;

    // ---- pointer input -------------------------------------------------------------------------
    void PointerDown(Vec2 screenPoint, int pointerId = 0);
    void PointerMove(Vec2 screenPoint, int pointerId = 0);
    void PointerUp(Vec2 screenPoint, int pointerId = 0);
    // Down and up at one point: a finger's tap.
    void Tap(Vec2 screenPoint, int pointerId = 0);
    // Down at `from`, `moves` equal moves by `by` in all, up where it ends: a finger's drag within one
    // frame (the front-ends' keys that drag a list or a carousel).
    void Drag(Vec2 from, Vec2 by, int moves, int pointerId = 0);
    float dragThreshold = 10.0f;  // pixels

    // ---- for the terminal front-end ------------------------------------------------------------
    // The live root canvases, top first. Appends to `out`.
    void VisibleCanvases(std::vector<Canvas*>& out);
    // The interactable buttons under `canvas`, in draw order (bottom first), each with a screen point
    // where a tap clicks it: the centre of its rectangle when the hit test there reaches it, else the
    // first point of finer and finer grids over the rectangle that does. Buttons that no on-screen point
    // reaches (covered, off-screen) are left out. Appends to `out`.
    void CollectClickableButtons(const Canvas& canvas, std::vector<ClickableButton>& out);
    // The same, leaving out the objects (and everything under them) for which `keep` answers false; a
    // caller that ignores some panels saves their hit tests.
    void CollectClickableButtons(const Canvas& canvas, std::vector<ClickableButton>& out,
                                 const std::function<bool(const Object&)>& keep);
    // The button a tap at `screenPoint` would click (interactable or not), or nullptr.
    Button* ButtonReachedAt(Vec2 screenPoint);

    void RunFrame(const Time& /*time*/) override {}

private:
    struct CanvasEntry {
        Canvas* canvas;
        bool overlay;
        int sortingLayer;
        int sortingOrder;
        float planeDistance;
        int hierarchyIndex;
    };
    struct Pointer {
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vec2 position;
        Vec2 pressPosition;
        Handle<Object> hit;        // topmost raycast target under it
        Handle<UICamera> hitCamera;
        Handle<Object> press;
        Handle<UICamera> pressCamera;
        Handle<Object> drag;
    };

    void CollectCanvases();
    void CollectCanvasesIn(Object& object, bool underCanvas, int& index);
    void HitInTree(Object& object, Vec2 point, const UICamera* camera, Graphic*& best);
    static bool IsHit(const Graphic& graphic, Vec2 point, const UICamera* camera);
    void CollectButtonsIn(Object& object, const Canvas* root, const UICamera* camera, std::vector<ClickableButton>& out,
                          const std::function<bool(const Object&)>* keep);
    bool FindReachingPoint(const Button& button, const Canvas* root, const UICamera* camera, Vec2& point);
    // The button a hit clicks, or nullptr.
    static Button* ButtonOf(const RaycastResult& result);
    // `hit`, found by the last raycast, lies on a canvas above `root` (the button's) and its graphic holds
    // all of `rect` on the screen with nothing that could let a point through: no point of `rect` reaches
    // `root`.
    bool CoversRectangle(const RaycastResult& hit, const RectTransform& rect, const Canvas* root,
                         const UICamera* camera) const;
    Pointer* PointerFor(int pointerId);
    PointerEventData EventData(const Pointer& pointer, int pointerId, Vec2 delta) const;
    // Raycasts at the pointer's position and delivers enter/exit for the change.
    void UpdateHover(Pointer& pointer, int pointerId, Vec2 delta);
    void MoveTo(Pointer& pointer, int pointerId, Vec2 screenPoint);

    std::vector<CanvasEntry> canvases_;
    std::array<Pointer, kMaxPointers> pointers_{};
};

}  // namespace engine
