#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace Engine
{
// The single pointer: the finger on a phone, the mouse on a desktop, or code in a headless run.
// Every source goes through Press / MoveTo / Release, so the game sees one path. Positions are
// screen pixels with the origin at the bottom left, y up.
class Pointer
{
public:
    static bool IsDown() { return s_IsDown; }
    static Vector2 Position() { return s_Position; }

    static void Press(Vector2 i_Position);
    static void MoveTo(Vector2 i_Position) { s_Position = i_Position; }
    static void Release();

    static EventSink<Vector2> OnPress() { return PressEvent(); }
    static EventSink<> OnRelease() { return ReleaseEvent(); }

    static void Reset();

private:
    static Event<Vector2>& PressEvent();
    static Event<>& ReleaseEvent();

    static inline bool s_IsDown = false;
    static inline Vector2 s_Position{0.0f, 0.0f};
};
} // namespace Engine
