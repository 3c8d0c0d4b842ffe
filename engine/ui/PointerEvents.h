#pragma once
// What the event system tells components about a pointer (a finger or the terminal's tap).
//
// A component receives an event by implementing the handler interface for it. The event goes to the
// nearest object, from the one under the pointer up through its ancestors, that has a live component
// implementing the interface (a label on a button: the button gets the click).
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {

class Object;
class UICamera;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;        // screen pixels now
    Vec2 delta;           // since the previous event of this pointer
    Vec2 pressPosition;   // where it went down
    bool dragging = false;
    // The topmost raycast target under the pointer now (empty over nothing).
    Handle<Object> pointerCurrentRaycast;
    // The event camera of the canvas under the pointer now, and of the canvas it went down on
    // (empty for overlay canvases); for RectTransform::ScreenPointToLocalPointInRectangle.
    Handle<UICamera> enterEventCamera;
    Handle<UICamera> pressEventCamera;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that got the pointer down, wherever the pointer is released.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Sent when the pointer goes up over the same handler it went down on, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

// Each move of the pointer while it is over the handler.
class PointerMoveHandler {
public:
    virtual ~PointerMoveHandler() = default;
    virtual void OnPointerMove(const PointerEventData& event) = 0;
};

// Drags: begin once the pressed pointer has moved EventSystem::dragThreshold pixels, then each move,
// then end at release. All three go to the nearest object implementing DragHandler.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

}  // namespace engine
