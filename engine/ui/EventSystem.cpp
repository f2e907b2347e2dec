/*
 * Turns the Pointer's callbacks and per-frame position into calls on PointerHandler components. A
 * press raycasts, updates hover and selection and records its owner; Process then sends hover and
 * drag changes until the release, which runs Process once more and ends the press. Handlers are
 * passed one shared m_Data record, so its fields are filled before the calls. Objects are kept as
 * handles and their handlers looked up again at use, since components can be disabled between
 * events.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Pointer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

#include <cmath>

namespace Engine
{
namespace
{
// Runs before the game's own Update, so handlers have seen this frame's drag when it reads input.
constexpr int k_ExecutionOrder = -1000;
} // namespace

EventSystem::EventSystem()
{
    SetExecutionOrder(k_ExecutionOrder);
}

void EventSystem::OnEnable()
{
    if (!s_Current)
        s_Current = this;
    // Seeding the position keeps the first Delta from being measured from the default position.
    m_Data = {};
    m_Data.Position = Pointer::Position();
    m_IsDown = false;
    m_PressToken = Pointer::OnPress().Subscribe([this](Vector2 i_Position) { HandlePress(i_Position); });
    m_ReleaseToken = Pointer::OnRelease().Subscribe([this] { HandleRelease(); });
}

void EventSystem::OnDisable()
{
    Pointer::OnPress().Unsubscribe(m_PressToken);
    Pointer::OnRelease().Unsubscribe(m_ReleaseToken);
    // A press cut short this way gets its up and end-drag calls but no click.
    if (m_IsDown)
        EndPress(false);
    if (GameObject* hovered = m_Hovered.Get())
        if (PointerHandler* handler = HandlerFor(hovered, nullptr))
            handler->OnPointerExit(m_Data);
    m_Hovered.Reset();
    m_Selected.Reset();
    if (s_Current == this)
        s_Current = nullptr;
}

void EventSystem::Update()
{
    Process();
}

Graphic* EventSystem::Raycast(Vector2 i_ScreenPoint) const
{
    Canvas::ActiveCanvases(GetSceneManager(), m_Canvases);
    for (auto it = m_Canvases.rbegin(); it != m_Canvases.rend(); ++it)
    {
        Canvas& canvas = **it;
        // Layout works in canvas units: at scale factor 2, pixel (200, 100) becomes (100, 50).
        const Vector2 point = i_ScreenPoint / canvas.ScaleFactor();
        Graphic* top = nullptr;
        // Later graphics draw over earlier ones, so the last hit of the walk is the top one.
        UiLayout::Walk(canvas,
                       [&](const UiLayout::Visit& i_Visit)
                       {
                           if (!i_Visit.Target->RaycastTarget || !i_Visit.Groups.BlocksRaycasts)
                               return;
                           const glm::mat3& matrix = *i_Visit.LocalToCanvas;
                           // A matrix flattened by a zero scale has no inverse, so such a graphic
                           // cannot be hit.
                           if (std::abs(glm::determinant(matrix)) < 1e-12f)
                               return;
                           const Vector2 local(glm::inverse(matrix) * Vector3(point, 1.0f));
                           if (i_Visit.Target->HitTest(local, i_Visit.Rect))
                               top = i_Visit.Target;
                       });
        if (top)
            return top;
    }
    return nullptr;
}

// Climbs from the object towards the root and returns the first enabled handler, with its object
// in o_Owner; both are null when none is found.
PointerHandler* EventSystem::HandlerFor(GameObject* i_Object, GameObject** o_Owner)
{
    for (GameObject* object = i_Object; object; object = object->Parent())
        for (const auto& component : object->Components())
            if (component->IsEnabled())
                if (auto* handler = dynamic_cast<PointerHandler*>(component.get()))
                {
                    if (o_Owner)
                        *o_Owner = object;
                    return handler;
                }
    if (o_Owner)
        *o_Owner = nullptr;
    return nullptr;
}

void EventSystem::UpdateHover(GameObject* i_Hit)
{
    GameObject* owner = nullptr;
    PointerHandler* handler = HandlerFor(i_Hit, &owner);
    // Owners are compared, not hit graphics, so moving between two children of one handler's
    // object sends no exit or enter.
    if (owner == m_Hovered.Get())
        return;
    if (GameObject* old = m_Hovered.Get())
        if (PointerHandler* oldHandler = HandlerFor(old, nullptr))
            oldHandler->OnPointerExit(m_Data);
    m_Hovered = owner;
    if (handler)
        handler->OnPointerEnter(m_Data);
}

void EventSystem::HandlePress(Vector2 i_Position)
{
    if (m_IsDown)
        return;
    m_IsDown = true;
    m_Data.Position = i_Position;
    m_Data.PressPosition = i_Position;
    m_Data.Delta = Vector2(0.0f);
    m_Data.Dragging = false;
    Graphic* hit = Raycast(i_Position);
    m_Data.HitObject = hit ? &hit->GetGameObject() : nullptr;
    UpdateHover(m_Data.HitObject);

    GameObject* owner = nullptr;
    PointerHandler* handler = HandlerFor(m_Data.HitObject, &owner);
    m_Pressed = owner;
    m_Data.PressedObject = owner;
    // Pressing empty space gives a null owner, which clears the selection.
    if (owner != m_Selected.Get())
    {
        if (GameObject* old = m_Selected.Get())
            if (auto* selectable = old->GetComponent<Selectable>())
                selectable->Deselect();
        m_Selected = owner;
    }
    if (handler)
        handler->OnPointerDown(m_Data);
    // True for any graphic hit, even one with no handler above it.
    m_OnPress.Raise(hit != nullptr);
}

void EventSystem::Process()
{
    const Vector2 position = Pointer::Position();
    const Vector2 delta = position - m_Data.Position;
    Graphic* hit = Raycast(position);
    m_Data.Position = position;
    m_Data.Delta = delta;
    m_Data.HitObject = hit ? &hit->GetGameObject() : nullptr;
    UpdateHover(m_Data.HitObject);
    if (!m_IsDown)
        return;
    GameObject* pressed = m_Pressed.Get();
    // The pressed object keeps receiving the drag after the pointer leaves it, but not while it is
    // inactive.
    PointerHandler* handler =
        pressed && pressed->ActiveInHierarchy() ? HandlerFor(pressed, nullptr) : nullptr;
    if (!handler)
        return;
    // With a threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly 10
    // pixels away.
    if (!m_Data.Dragging && glm::distance(position, m_Data.PressPosition) >= DragThreshold)
    {
        m_Data.Dragging = true;
        handler->OnBeginDrag(m_Data);
    }
    if (m_Data.Dragging && delta != Vector2(0.0f))
        handler->OnDrag(m_Data);
}

void EventSystem::HandleRelease()
{
    if (!m_IsDown)
        return;
    // Brings m_Data up to the release point, so the last move arrives before the up call.
    Process();
    EndPress(true);
}

void EventSystem::EndPress(bool i_Released)
{
    // Cleared before handlers run, so one that disables this component does not end the press
    // twice.
    m_IsDown = false;
    GameObject* pressed = m_Pressed.Get();
    m_Pressed.Reset();
    PointerHandler* handler =
        pressed && pressed->ActiveInHierarchy() ? HandlerFor(pressed, nullptr) : nullptr;
    if (!handler)
    {
        m_Data.Dragging = false;
        return;
    }
    m_Data.PressedObject = pressed;
    handler->OnPointerUp(m_Data);
    GameObject* releasedOver = nullptr;
    // A click needs the release to resolve to the pressed object, so letting go over a plain child
    // still counts. Dragging stays set through the up and click calls, so handlers can tell a drag
    // from a tap.
    HandlerFor(m_Data.HitObject, &releasedOver);
    if (i_Released && releasedOver == pressed)
        handler->OnPointerClick(m_Data);
    if (m_Data.Dragging)
        handler->OnEndDrag(m_Data);
    m_Data.Dragging = false;
}
} // namespace Engine
