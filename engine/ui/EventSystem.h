#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace Engine
{
class Canvas;
class Graphic;
class PointerHandler;

// Turns the single Pointer into interface events. A press and a release are handled the moment
// the Pointer reports them (so a handler sees the press inside the same call as any other
// listener of the Pointer); moves are read once per frame, in Update, where dragging begins once
// the finger has travelled DragThreshold pixels from the press.
//
// Hit testing goes top-down: canvases from the highest sort order, and within one the graphics in
// reverse draw order. A graphic is hit when it is active and enabled, a raycast target, under no
// canvas group that stops raycasts, and the point lies in its rectangle. The press goes to the
// nearest PointerHandler component at or above the hit graphic's object.
//
// One event system per scene manager is used: the first one enabled.
class EventSystem : public Component
{
public:
    EventSystem();

    static EventSystem* Current() { return s_Current; }

    // Pixels the pointer must travel from the press before a drag begins.
    float DragThreshold = 10.0f;

    // The top raycast target under a screen point (pointer pixels), or null.
    Graphic* Raycast(Vector2 i_ScreenPoint) const;
    // Whether the pointer is over an interface element that takes the pointer now.
    bool IsPointerOverUi() const { return Raycast(m_Data.Position) != nullptr; }
    // The handler that took the current press, null when none or not pressed.
    GameObject* PressedObject() const { return m_Pressed.Get(); }
    GameObject* SelectedObject() const { return m_Selected.Get(); }
    const PointerEventData& CurrentData() const { return m_Data; }

    // Raised at each press with whether an interface element took it; for input that must not
    // fire through the interface.
    EventSink<bool> OnPress() { return m_OnPress; }

    // Reads the pointer now: hover and drag. Update calls it once a frame.
    void Process();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void HandlePress(Vector2 i_Position);
    void HandleRelease();
    void UpdateHover(GameObject* i_Hit);
    void EndPress(bool i_Released);
    static PointerHandler* HandlerFor(GameObject* i_Object, GameObject** o_Owner);

    static inline EventSystem* s_Current = nullptr;

    PointerEventData m_Data;
    Handle<GameObject> m_Pressed;
    Handle<GameObject> m_Hovered;
    Handle<GameObject> m_Selected;
    bool m_IsDown = false;
    EventToken m_PressToken;
    EventToken m_ReleaseToken;
    mutable std::vector<Canvas*> m_Canvases;
    Event<bool> m_OnPress;
};
} // namespace Engine
