#pragma once

#include "engine/core/MathTypes.h"

namespace Engine
{
class GameObject;

// What a pointer handler learns about the press it is part of. Positions are screen pixels with
// the origin at the lower left, y up (as the Pointer reports them).
struct PointerEventData
{
    int PointerId = 0; // the single finger
    Vector2 Position{0.0f};
    Vector2 Delta{0.0f}; // since the previous event of this press
    Vector2 PressPosition{0.0f};
    bool Dragging = false;
    GameObject* PressedObject = nullptr; // the handler's object that took the press
    GameObject* HitObject = nullptr;     // the top raycast target under the pointer now
};

// Receives the pointer's events; mix into a component. The event system gives a press to the
// nearest handler at or above the top raycast target under the finger, and that handler then
// gets the whole press: down, drag (begin, each move, end) and up, and a click when released
// over its own object or one of its children.
class PointerHandler
{
public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerEnter(PointerEventData&) {}
    virtual void OnPointerExit(PointerEventData&) {}
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};
} // namespace Engine
