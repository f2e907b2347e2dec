/*
 * Pointer clicks and code presses share one gate before listeners run.
 */
#include "engine/ui/Button.h"

namespace Engine
{
void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

void Button::Press()
{
    if (IsActiveAndEnabled() && IsInteractableInHierarchy())
        m_OnClick.Raise();
}
} // namespace Engine
