/*
 * Turns pointer events and the interactable flag into a state, and fades the target graphic's tint
 * to that state's colour. The handlers just record flags; CurrentState ranks them when asked, and
 * LateUpdate notices a changed target colour and advances the fade. Unscaled time keeps fades
 * running when game time is slowed or stopped.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine
{
void Selectable::SetInteractable(bool i_Interactable)
{
    m_Interactable = i_Interactable;
    if (!i_Interactable)
        m_Pressed = false;
}

bool Selectable::IsInteractableInHierarchy() const
{
    return m_Interactable && CanvasGroup::EffectOn(GetGameObject()).Interactable;
}

// The order of the tests is the priority. A press dragged off the element fails IsPressed and
// shows Selected until the pointer returns.
eSelectionState Selectable::CurrentState() const
{
    if (!IsInteractableInHierarchy())
        return eSelectionState::Disabled;
    if (IsPressed())
        return eSelectionState::Pressed;
    if (m_PointerInside)
        return eSelectionState::Highlighted;
    if (m_Selected)
        return eSelectionState::Selected;
    return eSelectionState::Normal;
}

Color Selectable::TargetStateColor() const
{
    Color color = Colors.NormalColor;
    switch (CurrentState())
    {
    case eSelectionState::Normal:
        break;
    case eSelectionState::Highlighted:
        color = Colors.HighlightedColor;
        break;
    case eSelectionState::Pressed:
        color = Colors.PressedColor;
        break;
    case eSelectionState::Selected:
        color = Colors.SelectedColor;
        break;
    case eSelectionState::Disabled:
        color = Colors.DisabledColor;
        break;
    }
    return color * Colors.ColorMultiplier;
}

void Selectable::ApplyStateColorNow()
{
    // Equal ends and a full elapsed time leave no fade to finish.
    m_FadeTo = m_FadeFrom = TargetStateColor();
    m_FadeElapsed = Colors.FadeDuration;
    m_HasColor = true;
    if (TargetGraphic)
        TargetGraphic->SetStateTint(m_FadeTo);
}

void Selectable::UpdateTransition(float i_Delta)
{
    const Color target = TargetStateColor();
    if (!m_HasColor)
    {
        ApplyStateColorNow();
        return;
    }
    if (target != m_FadeTo)
    {
        // Starting from the tint on show avoids a jump when a fade is interrupted: a release at
        // 0.89, halfway from 1.0 to 0.78, fades back from 0.89.
        m_FadeFrom = TargetGraphic ? TargetGraphic->StateTint() : m_FadeTo;
        m_FadeTo = target;
        m_FadeElapsed = 0.0f;
    }
    m_FadeElapsed += i_Delta;
    const float t = Colors.FadeDuration > 0.0f ? std::min(1.0f, m_FadeElapsed / Colors.FadeDuration) : 1.0f;
    if (TargetGraphic)
        TargetGraphic->SetStateTint(m_FadeFrom + (m_FadeTo - m_FadeFrom) * t);
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    // Recorded even while not interactable, so the hover shows as soon as interaction returns.
    m_PointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData&)
{
    m_PointerInside = false;
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractableInHierarchy())
        return;
    m_Pressed = true;
    m_Selected = true;
}

void Selectable::OnPointerUp(PointerEventData&)
{
    m_Pressed = false;
}

void Selectable::Awake()
{
    if (!TargetGraphic)
        TargetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    ApplyStateColorNow();
}

void Selectable::OnDisable()
{
    // The flags are cleared before the colour is applied, so the graphic is left in its Normal or
    // Disabled colour.
    m_Pressed = false;
    m_PointerInside = false;
    m_Selected = false;
    ApplyStateColorNow();
}

void Selectable::LateUpdate()
{
    UpdateTransition(Time::UnscaledDeltaTime());
}
} // namespace Engine
