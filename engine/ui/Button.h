#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine
{
// The standard button: OnClick is raised when a press is released over it while interactable.
class Button : public Selectable
{
public:
    EventSink<> OnClick() { return m_OnClick; }
    // Drops every click listener, not only the caller's: for a control that takes the button over.
    void RemoveAllClickListeners() { m_OnClick.Clear(); }

    void OnPointerClick(PointerEventData& io_Event) override;
    // Raises OnClick as a tap would, when interactable; for code and tests.
    void Press();

protected:
    // Protected: a derived button installs and drops its owner's click callback itself.
    Event<> m_OnClick;
};
} // namespace Engine
