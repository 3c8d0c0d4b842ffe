/*
 * Turns screen points into UI events. A raycast walks the root canvases from the top down and
 * returns the topmost graphic that accepts the point; events then go to the nearest live handler
 * at or above that graphic's object. Each pointer id has its own record of position, hit, press
 * and drag target, filled by PointerDown, updated by moves and cleared by PointerUp. The last part
 * answers the reverse question, which buttons a tap could reach and at what point, by running the
 * same raycast over sample points.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

// Behaviours answer through their own isLive; other components count as live while they are alive
// and their object is active in the hierarchy.
bool IsLive(const Component& component) {
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component)) return behaviour->isLive();
    return component.alive() && component.object().activeInHierarchy();
}

// The live component of `object` implementing H, or nullptr.
template <class H>
H* HandlerOn(const Object* object) {
    // Accepting null lets callers pass the result of HandlerObject or of an empty handle straight
    // in.
    if (object == nullptr) return nullptr;
    for (const auto& component : object->components()) {
        if (auto* handler = dynamic_cast<H*>(component.get()); handler != nullptr && IsLive(*component)) return handler;
    }
    return nullptr;
}

// The nearest object from `from` upwards with a live H; nullptr when none.
template <class H>
Object* HandlerObject(Object* from) {
    // Events bubble this way: a label inside a button has no click handler, so the search climbs
    // to the button's object.
    for (Object* o = from; o != nullptr; o = o->parent()) {
        if (HandlerOn<H>(o) != nullptr) return o;
    }
    return nullptr;
}

// The first live raycast target stands for the whole object.
Graphic* RaycastGraphicOn(const Object& object) {
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic != nullptr && graphic->isLive() && graphic->raycastTarget) return graphic;
    }
    return nullptr;
}

// Screen points of a rectangle tried in turn: the centre, then cell centres of 3x3, 5x5 and 9x9 grids.
constexpr int kGrids[] = {1, 3, 5, 9};

}  // namespace

EventSystem& EventSystem::Main() {
    Runtime& runtime = Runtime::Current();
    // The system is created on first use and found again afterwards, so pointer state lasts as
    // long as the Runtime keeps the system.
    if (auto* existing = runtime.FindSystem<EventSystem>()) return *existing;
    return runtime.AddSystem<EventSystem>(FrameStage::LateFrame);
}

// ---- canvases -------------------------------------------------------------------------------------------

void EventSystem::CollectCanvasesIn(Object& object, bool underCanvas, int& index) {
    // An inactive object hides its whole subtree from the collection.
    if (!object.activeInHierarchy()) return;
    Canvas* found = object.GetComponent<Canvas>();
    if (found != nullptr && !underCanvas && found->isLive()) {
        Canvas& canvas = *found;
        const bool overlay = canvas.eventCamera() == nullptr;
        // Overlay canvases get plane distance 0, so the distance never decides between two of
        // them.
        canvases_.push_back({&canvas, overlay, canvas.sortingLayer, canvas.sortingOrder,
                             overlay ? 0.0f : canvas.planeDistance, index++});
    }
    // A canvas marks its subtree even when it is not live itself, so canvases below a disabled one
    // are not collected as roots.
    for (Object* child : object.children()) CollectCanvasesIn(*child, underCanvas || found != nullptr, index);
}

void EventSystem::CollectCanvases() {
    canvases_.clear();
    int index = 0;
    SceneManager& scenes = Runtime::Current().scenes();
    // The kept scene comes second and gets the higher indices, so on a full tie its canvases lie
    // above those of the active scene.
    for (Scene* scene : {&scenes.activeScene(), &scenes.keptScene()}) {
        for (Object* root : scene->roots()) CollectCanvasesIn(*root, false, index);
    }
    // Sorts topmost first, the reverse of draw order. An overlay canvas of layer 0 comes before a
    // camera canvas of layer 5, because the layer is compared only within the same mode. Hierarchy
    // indices are unique, so no two entries tie.
    std::sort(canvases_.begin(), canvases_.end(), [](const CanvasEntry& x, const CanvasEntry& y) {
        if (x.overlay != y.overlay) return x.overlay;
        if (x.sortingLayer != y.sortingLayer) return x.sortingLayer > y.sortingLayer;
        if (x.sortingOrder != y.sortingOrder) return x.sortingOrder > y.sortingOrder;
        if (x.planeDistance != y.planeDistance) return x.planeDistance < y.planeDistance;
        return x.hierarchyIndex > y.hierarchyIndex;
    });
}

void EventSystem::VisibleCanvases(std::vector<Canvas*>& out) {
    CollectCanvases();
    // Appends to `out` without clearing it, topmost canvas first.
    for (const CanvasEntry& entry : canvases_) out.push_back(entry.canvas);
}

// ---- hit test -------------------------------------------------------------------------------------------

bool EventSystem::IsHit(const Graphic& graphic, Vec2 point, const UICamera* camera) {
    // The rectangle test comes first and rejects most points before the walks up the ancestors.
    // After it, both the combined groups and each live filter from the graphic's object to the top
    // of its tree can refuse the point.
    const RectTransform* rect = graphic.rectTransform();
    if (rect == nullptr || !RectTransform::RectangleContainsScreenPoint(*rect, point, camera)) return false;
    if (!CanvasGroup::Combined(graphic.object()).blocksRaycasts) return false;
    for (const Object* o = &graphic.object(); o != nullptr; o = o->parent()) {
        for (const auto& component : o->components()) {
            const auto* filter = dynamic_cast<const HitTestFilter*>(component.get());
            if (filter != nullptr && IsLive(*component) && !filter->IsRaycastLocationValid(point, camera)) return false;
        }
    }
    return true;
}

// Visits objects in draw order, parent before children and earlier siblings first, and lets each
// hit overwrite `best`, so the last one standing is drawn on top. A parent that is missed does not
// stop the search, since children may stick out of its rectangle.
void EventSystem::HitInTree(Object& object, Vec2 point, const UICamera* camera, Graphic*& best) {
    if (!object.activeInHierarchy()) return;
    if (Graphic* graphic = RaycastGraphicOn(object); graphic != nullptr && IsHit(*graphic, point, camera)) {
        best = graphic;
    }
    for (Object* child : object.children()) HitInTree(*child, point, camera, best);
}

bool EventSystem::Raycast(Vec2 screenPoint, RaycastResult& result) {
    // Collected anew for each raycast, so changes to canvases count at once. The order stays in
    // canvases_ afterwards, and CoversRectangle depends on it.
    CollectCanvases();
    for (const CanvasEntry& entry : canvases_) {
        const UICamera* camera = entry.canvas->eventCamera();
        Graphic* best = nullptr;
        HitInTree(entry.canvas->object(), screenPoint, camera, best);
        // The first canvas with a hit ends the search; lower canvases are not looked at.
        if (best != nullptr) {
            result = {best, entry.canvas, camera};
            return true;
        }
    }
    result = {};
    return false;
}

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) {
    RaycastResult result;
    return Raycast(screenPoint, result);
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    if (pointerId < 0 || pointerId >= kMaxPointers) return false;
    const Pointer& pointer = pointers_[static_cast<std::size_t>(pointerId)];
    // Answers from the hit stored by the last event of this pointer, without a new raycast. A
    // pointer that is up is over nothing.
    return pointer.down && pointer.hit.Alive();
}

std::optional<int> EventSystem::FirstPointerDown() const {
    for (int id = 0; id < kMaxPointers; ++id) {
        if (pointers_[static_cast<std::size_t>(id)].down) return id;
    }
    return std::nullopt;
}

// ---- pointer input --------------------------------------------------------------------------------------

EventSystem::Pointer* EventSystem::PointerFor(int pointerId) {
    if (pointerId < 0 || pointerId >= kMaxPointers) {
        Log::Error("EventSystem: pointer id " + std::to_string(pointerId) + " is out of range");
        return nullptr;
    }
    return &pointers_[static_cast<std::size_t>(pointerId)];
}

// The delta is a parameter because the record keeps only the latest position; presses and releases
// pass zero.
PointerEventData EventSystem::EventData(const Pointer& pointer, int pointerId, Vec2 delta) const {
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = pointer.position;
    data.delta = delta;
    data.pressPosition = pointer.pressPosition;
    data.dragging = pointer.dragging;
    data.pointerCurrentRaycast = pointer.hit;
    data.enterEventCamera = pointer.hitCamera;
    data.pressEventCamera = pointer.pressCamera;
    return data;
}

void EventSystem::UpdateHover(Pointer& pointer, int pointerId, Vec2 delta) {
    RaycastResult result;
    Raycast(pointer.position, result);
    Object* oldHit = pointer.hit.Get();
    Object* newHit = result.graphic != nullptr ? &result.graphic->object() : nullptr;
    // The new hit is stored before any handler runs, so exit and enter events both carry the
    // object now under the pointer.
    pointer.hit = newHit;
    pointer.hitCamera = const_cast<UICamera*>(result.camera);
    const PointerEventData data = EventData(pointer, pointerId, delta);
    if (oldHit != newHit) {
        Object* exited = HandlerObject<PointerExitHandler>(oldHit);
        // Compares handler objects, not hits: moving from a button's label to its icon changes the
        // hit, but both lead to the same button, so it gets neither exit nor enter.
        if (exited != nullptr && exited != HandlerObject<PointerExitHandler>(newHit)) {
            HandlerOn<PointerExitHandler>(exited)->OnPointerExit(data);
        }
        Object* entered = HandlerObject<PointerEnterHandler>(newHit);
        if (entered != nullptr && entered != HandlerObject<PointerEnterHandler>(oldHit)) {
            HandlerOn<PointerEnterHandler>(entered)->OnPointerEnter(data);
        }
    }
}

void EventSystem::MoveTo(Pointer& pointer, int pointerId, Vec2 screenPoint) {
    // Must be taken before the position is overwritten.
    const Vec2 delta = screenPoint - pointer.position;
    pointer.position = screenPoint;
    // Hover goes first, so the move event below reaches the handler under the new position.
    UpdateHover(pointer, pointerId, delta);
    if (delta.x != 0.0f || delta.y != 0.0f) {
        if (PointerMoveHandler* handler = HandlerOn<PointerMoveHandler>(HandlerObject<PointerMoveHandler>(pointer.hit.Get()))) {
            handler->OnPointerMove(EventData(pointer, pointerId, delta));
        }
    }
    // Without movement there is no drag event, which lets PointerUp come through here at an
    // unchanged position.
    if (!pointer.down || !pointer.drag.Alive() || (delta.x == 0.0f && delta.y == 0.0f)) return;
    if (!pointer.dragging) {
        const Vec2 moved = screenPoint - pointer.pressPosition;
        // Measures from the press position, not from the last move, so many small steps add up.
        // Squares avoid a root: with a threshold of 10, a move of (6, 8) gives 100, which is not
        // below 100, and the drag begins. Once begun it stays on, even if the pointer returns to
        // the start.
        if (moved.x * moved.x + moved.y * moved.y < dragThreshold * dragThreshold) return;
        // When one object handles both press and drag, it keeps its press and can still get a
        // click on release.
        if (pointer.press.Get() != pointer.drag.Get()) {
            // The drag takes the gesture: the press ends here and gets no click.
            if (PointerUpHandler* up = HandlerOn<PointerUpHandler>(pointer.press.Get())) {
                up->OnPointerUp(EventData(pointer, pointerId, delta));
            }
            pointer.press.Reset();
            pointer.eligibleForClick = false;
        }
        pointer.dragging = true;
        if (DragHandler* drag = HandlerOn<DragHandler>(pointer.drag.Get())) drag->OnBeginDrag(EventData(pointer, pointerId, delta));
    }
    // The move that begins a drag also sends its first OnDrag. The handler is looked up again
    // because OnBeginDrag may have disabled or removed it.
    if (DragHandler* drag = HandlerOn<DragHandler>(pointer.drag.Get())) drag->OnDrag(EventData(pointer, pointerId, delta));
}

void EventSystem::PointerDown(Vec2 screenPoint, int pointerId) {
    Pointer* pointer = PointerFor(pointerId);
    if (pointer == nullptr) return;
    // Releasing at the last known position adds no movement to the old gesture.
    if (pointer->down) PointerUp(pointer->position, pointerId);  // a lost release: end that gesture first
    pointer->position = screenPoint;
    pointer->pressPosition = screenPoint;
    pointer->dragging = false;
    UpdateHover(*pointer, pointerId, {});
    pointer->down = true;
    pointer->pressCamera = pointer->hitCamera;
    Object* hit = pointer->hit.Get();
    Object* downObject = HandlerObject<PointerDownHandler>(hit);
    // An object with only a click handler still becomes the press target, which PointerUp needs
    // for its match. When a down handler sits nearer to the hit than the click handler, it takes
    // the press and the outer object gets no click.
    pointer->press = downObject != nullptr ? downObject : HandlerObject<PointerClickHandler>(hit);
    // Found independently of the press, so a drag handler further up, around a button, can take
    // over the gesture in MoveTo.
    pointer->drag = HandlerObject<DragHandler>(hit);
    pointer->eligibleForClick = true;
    // Runs last, when the press record is complete, so the handler sees the full state of the
    // gesture.
    if (downObject != nullptr) HandlerOn<PointerDownHandler>(downObject)->OnPointerDown(EventData(*pointer, pointerId, {}));
}

void EventSystem::PointerMove(Vec2 screenPoint, int pointerId) {
    if (Pointer* pointer = PointerFor(pointerId)) MoveTo(*pointer, pointerId, screenPoint);
}

void EventSystem::PointerUp(Vec2 screenPoint, int pointerId) {
    Pointer* pointer = PointerFor(pointerId);
    if (pointer == nullptr || !pointer->down) return;
    // Brings hover and drag up to the release point first; this can still begin a drag and cancel
    // the click.
    MoveTo(*pointer, pointerId, screenPoint);
    // Copied before the state is cleared, so OnEndDrag and the final OnPointerExit still see the
    // gesture as it was.
    const PointerEventData data = EventData(*pointer, pointerId, {});
    Object* press = pointer->press.Get();
    if (PointerUpHandler* up = HandlerOn<PointerUpHandler>(press)) up->OnPointerUp(data);
    Object* clickObject = HandlerObject<PointerClickHandler>(pointer->hit.Get());
    // A click needs the press and the release to resolve to the same object; sliding off a button
    // before letting go gives none. The order is up, click, then end of drag.
    if (pointer->eligibleForClick && press != nullptr && clickObject == press) {
        HandlerOn<PointerClickHandler>(clickObject)->OnPointerClick(data);
    }
    if (pointer->dragging) {
        if (DragHandler* drag = HandlerOn<DragHandler>(pointer->drag.Get())) drag->OnEndDrag(data);
    }
    pointer->down = false;
    pointer->dragging = false;
    pointer->eligibleForClick = false;
    pointer->press.Reset();
    pointer->drag.Reset();
    pointer->pressCamera.Reset();
    // A lifted finger leaves whatever it was over.
    if (PointerExitHandler* exit = HandlerOn<PointerExitHandler>(HandlerObject<PointerExitHandler>(pointer->hit.Get()))) {
        exit->OnPointerExit(data);
    }
    pointer->hit.Reset();
    pointer->hitCamera.Reset();
}

void EventSystem::Tap(Vec2 screenPoint, int pointerId) {
    PointerDown(screenPoint, pointerId);
    // Both ends share one point, so the delta is zero and a tap cannot turn into a drag.
    PointerUp(screenPoint, pointerId);
}

void EventSystem::Drag(Vec2 from, Vec2 by, int moves, int pointerId) {
    // At least one move, which also keeps the division below away from zero.
    moves = std::max(moves, 1);
    const Vec2 step{by.x / float(moves), by.y / float(moves)};
    Vec2 at = from;
    PointerDown(at, pointerId);
    for (int i = 0; i < moves; ++i) {
        // By (30, 0) in 3 moves visits x offsets 10, 20 and 30; the release then happens at the
        // last point and adds no further step.
        at = at + step;
        PointerMove(at, pointerId);
    }
    PointerUp(at, pointerId);
}

// ---- for the terminal front-end -------------------------------------------------------------------------

Button* EventSystem::ButtonReachedAt(Vec2 screenPoint) {
    RaycastResult result;
    if (!Raycast(screenPoint, result)) return nullptr;
    return ButtonOf(result);
}

Button* EventSystem::ButtonOf(const RaycastResult& result) {
    // Needs a result from a successful raycast, since the graphic is dereferenced unchecked.
    Object* hit = &result.graphic->object();
    Object* clickObject = HandlerObject<PointerClickHandler>(hit);
    Object* downObject = HandlerObject<PointerDownHandler>(hit);
    // Mirrors PointerDown and PointerUp: a different object taking the press means the tap would
    // not click.
    if (clickObject == nullptr || (downObject != nullptr && downObject != clickObject)) return nullptr;
    // Gives nullptr when the live click handler found there is some other kind of component.
    return dynamic_cast<Button*>(HandlerOn<PointerClickHandler>(clickObject));
}

// True only when the hit graphic surely blocks every point of `rect`; false means undecided, and
// the caller goes on sampling.
bool EventSystem::CoversRectangle(const RaycastResult& hit, const RectTransform& rect, const Canvas* root,
                                  const UICamera* camera) const {
    if (hit.canvas == root) return false;  // on its own canvas, something above it may leave gaps
    // canvases_ is still in the order of the raycast that found `hit`, top first.
    const auto rank = [this](const Canvas* canvas) {
        // Smaller is higher on the screen. A canvas absent from the list gets the list's size and
        // so ranks below all collected ones.
        std::size_t i = 0;
        while (i < canvases_.size() && canvases_[i].canvas != canvas) ++i;
        return i;
    };
    if (rank(hit.canvas) >= rank(root)) return false;
    const RectTransform* cover = hit.graphic->rectTransform();
    if (cover == nullptr) return false;
    // A filter may let points through; then only trying them tells.
    for (const Object* o = &hit.graphic->object(); o != nullptr; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (dynamic_cast<const HitTestFilter*>(component.get()) != nullptr && IsLive(*component)) return false;
        }
    }
    // The covering rectangle is convex on the screen, so holding the four corners it holds the whole.
    std::array<Vec3, 4> corners;
    rect.GetWorldCorners(corners);
    for (const Vec3& corner : corners) {
        // Two cameras take part: `camera` projects the button's corners to the screen, and the
        // hit's own camera tests those points against the cover.
        if (!RectTransform::RectangleContainsScreenPoint(*cover, RectTransform::WorldToScreenPoint(camera, corner),
                                                         hit.camera)) {
            return false;
        }
    }
    return true;
}

// Tries the centre first, then finer grids for buttons that are partly covered. Without an early
// end this costs up to 1 + 8 + 24 + 80 = 113 raycasts per button.
bool EventSystem::FindReachingPoint(const Button& button, const Canvas* root, const UICamera* camera, Vec2& point) {
    const RectTransform* rect = button.object().GetComponent<RectTransform>();
    if (rect == nullptr) return false;
    const Rect area = rect->rect();
    const LayoutMatrix toWorld = rect->localToWorld();
    const Vec2 screen = Canvas::ScreenSize();
    for (int grid : kGrids) {
        for (int row = 0; row < grid; ++row) {
            for (int column = 0; column < grid; ++column) {
                if (grid > 1 && grid % 2 == 1 && row == grid / 2 && column == grid / 2) continue;  // the centre, tried
                // Samples lie at cell centres, never on the edge: for x -50, width 100 and grid 3
                // the columns fall at about -33.3, 0 and 33.3.
                const Vec3 local{area.x + area.width * (column + 0.5f) / grid,
                                    area.y + area.height * (row + 0.5f) / grid, 0.0f};
                const Vec2 candidate = RectTransform::WorldToScreenPoint(camera, toWorld.Apply(local));
                // Points off the screen are skipped, so a button partly outside is found only by
                // its visible part.
                if (candidate.x < 0 || candidate.y < 0 || candidate.x > screen.x || candidate.y > screen.y) continue;
                RaycastResult hit;
                if (!Raycast(candidate, hit)) continue;
                // Asks for this very button, so a point where another button or a cover would take
                // the tap does not count.
                if (ButtonOf(hit) == &button) {
                    point = candidate;
                    return true;
                }
                // A button under a loading screen or a modal's backdrop on a higher canvas: every point
                // of the grids would stop at that canvas, so the search ends at the centre.
                if (grid == 1 && CoversRectangle(hit, *rect, root, camera)) return false;
            }
        }
    }
    return false;
}

void EventSystem::CollectButtonsIn(Object& object, const Canvas* root, const UICamera* camera,
                                   std::vector<ClickableButton>& out, const std::function<bool(const Object&)>* keep) {
    if (!object.activeInHierarchy()) return;
    // A refusal drops the object with its whole subtree. An empty function refuses nothing.
    if (keep != nullptr && *keep && !(*keep)(object)) return;
    for (const auto& component : object.components()) {
        auto* button = dynamic_cast<Button*>(component.get());
        Vec2 point;
        // The cheap interactability check stands before the search, which may need many raycasts.
        if (button != nullptr && button->IsInteractable() && FindReachingPoint(*button, root, camera, point)) {
            out.push_back({Handle<Button>(button), point});
        }
    }
    for (Object* child : object.children()) CollectButtonsIn(*child, root, camera, out, keep);
}

void EventSystem::CollectClickableButtons(const Canvas& canvas, std::vector<ClickableButton>& out) {
    const RectTransform* rect = canvas.object().GetComponent<RectTransform>();
    // Nested canvases are drawn and hit-tested as part of their root, so the root's camera and
    // rank are the ones that matter. Without a RectTransform the canvas stands in as its own root.
    const Canvas* root = rect != nullptr ? rect->rootCanvas() : &canvas;
    CollectButtonsIn(canvas.object(), root, root != nullptr ? root->eventCamera() : nullptr, out, nullptr);
}

void EventSystem::CollectClickableButtons(const Canvas& canvas, std::vector<ClickableButton>& out,
                                          const std::function<bool(const Object&)>& keep) {
    const RectTransform* rect = canvas.object().GetComponent<RectTransform>();
    const Canvas* root = rect != nullptr ? rect->rootCanvas() : &canvas;
    // Passed by address, as it is used only during this call; the overload above passes nullptr
    // for no filter.
    CollectButtonsIn(canvas.object(), root, root != nullptr ? root->eventCamera() : nullptr, out, &keep);
}

}  // namespace engine
