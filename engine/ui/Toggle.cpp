/*
 * Keeps an on/off value and its checkmark in step, storing and showing the new state before
 * listeners hear of it.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine
{
void Toggle::SetIsOn(bool i_On)
{
    if (i_On == m_IsOn)
        return;
    SetIsOnWithoutNotify(i_On);
    m_OnValueChanged.Raise(i_On);
}

void Toggle::SetIsOnWithoutNotify(bool i_On)
{
    m_IsOn = i_On;
    ShowCheckmark();
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractableInHierarchy())
        SetIsOn(!m_IsOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    // Checkmark may have been assigned since the last change, so its state is applied again.
    ShowCheckmark();
}

void Toggle::ShowCheckmark()
{
    if (Checkmark)
        Checkmark->SetEnabled(m_IsOn);
}
} // namespace Engine
