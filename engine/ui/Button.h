#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine
{
// The standard button: OnClick is raised when a press is released over it while interactable.
class Button : public Selectable
{
public:
    Event<> OnClick;

    void OnPointerClick(PointerEventData& io_Event) override;
    // Raises OnClick as a tap would, when interactable; for code and tests.
    void Press();
};
} // namespace Engine
