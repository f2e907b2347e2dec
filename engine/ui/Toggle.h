#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine
{
class Graphic;

// An on / off switch: a click while interactable flips IsOn and raises OnValueChanged. Checkmark,
// when set, is shown only while on.
class Toggle : public Selectable
{
public:
    EventSink<bool> OnValueChanged() { return m_OnValueChanged; }
    Graphic* Checkmark = nullptr;

    bool IsOn() const { return m_IsOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool i_On);
    void SetIsOnWithoutNotify(bool i_On);

    void OnPointerClick(PointerEventData& io_Event) override;

protected:
    void OnEnable() override;

private:
    void ShowCheckmark();
    bool m_IsOn = false;
    Event<bool> m_OnValueChanged;
};
} // namespace Engine
