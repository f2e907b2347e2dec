#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace Engine
{
class RectTransform;

enum class eSliderDirection
{
    LeftToRight,
    RightToLeft,
    BottomToTop,
    TopToBottom,
};

// A progress bar or slider: a value clamped to [MinValue, MaxValue]. FillRect (when set) is
// anchored from the start of its parent to the value's fraction; HandleRect (when set) is
// anchored at that fraction. While interactable, pressing or dragging over the slider's fill
// area (the fill's parent, else the slider itself) sets the value under the pointer.
class Slider : public Selectable
{
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;
    eSliderDirection Direction = eSliderDirection::LeftToRight;
    RectTransform* FillRect = nullptr;
    RectTransform* HandleRect = nullptr;
    EventSink<float> OnValueChanged() { return m_OnValueChanged; }

    float Value() const { return m_Value; }
    // Clamps (and rounds for whole numbers), moves the fill and handle, and raises OnValueChanged
    // when the value changes.
    void SetValue(float i_Value);
    void SetValueWithoutNotify(float i_Value);
    // The value's place between the bounds, 0..1.
    float NormalizedValue() const;

    void OnPointerDown(PointerEventData& io_Event) override;
    void OnDrag(PointerEventData& io_Event) override;

protected:
    void OnEnable() override;

private:
    float Clamp(float i_Value) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& i_Event);

    float m_Value = 0.0f;
    Event<float> m_OnValueChanged;
};
} // namespace Engine
