#include "engine/core/Pointer.h"

namespace Engine
{
void Pointer::Press(Vector2 i_Position)
{
    s_Position = i_Position;
    if (s_IsDown)
        return;
    s_IsDown = true;
    PressEvent().Raise(i_Position);
}

void Pointer::Release()
{
    if (!s_IsDown)
        return;
    s_IsDown = false;
    ReleaseEvent().Raise();
}

Event<Vector2>& Pointer::PressEvent()
{
    static Event<Vector2> s_Event;
    return s_Event;
}

Event<>& Pointer::ReleaseEvent()
{
    static Event<> s_Event;
    return s_Event;
}

void Pointer::Reset()
{
    s_IsDown = false;
    s_Position = {0.0f, 0.0f};
}
} // namespace Engine
