/*
 * Keeps a number within its bounds, shows it through the anchors of the fill and handle, and sets
 * it from the pointer. Presses and drags go through SetFromPointer to SetValue, which raises the
 * event only on a change. Edits to the public bounds, direction or rectangles show at the next set
 * or enable.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine
{
float Slider::Clamp(float i_Value) const
{
    // The bounds may be given in either order, but std::clamp needs the lower one first.
    const float lo = std::min(MinValue, MaxValue);
    const float hi = std::max(MinValue, MaxValue);
    float value = std::clamp(i_Value, lo, hi);
    if (WholeNumbers)
        value = std::clamp(std::nearbyint(value), std::ceil(lo), std::floor(hi));
    return value;
}

void Slider::SetValue(float i_Value)
{
    const float value = Clamp(i_Value);
    const bool changed = value != m_Value;
    SetValueWithoutNotify(value);
    // Raised after the visuals move, so listeners find the new value already in place.
    if (changed)
        m_OnValueChanged.Raise(m_Value);
}

void Slider::SetValueWithoutNotify(float i_Value)
{
    m_Value = Clamp(i_Value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const
{
    if (MaxValue == MinValue)
        return 0.0f;
    // Reversed bounds work too: from 10 to 0, the value 4 gives -6 / -10 = 0.6.
    return std::clamp((m_Value - MinValue) / (MaxValue - MinValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals()
{
    const float f = NormalizedValue();
    const bool vertical =
        Direction == eSliderDirection::BottomToTop || Direction == eSliderDirection::TopToBottom;
    const bool reversed =
        Direction == eSliderDirection::RightToLeft || Direction == eSliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (FillRect)
    {
        FillRect->AnchorMin[axis] = reversed ? 1.0f - f : 0.0f;
        FillRect->AnchorMax[axis] = reversed ? 1.0f : f;
    }
    if (HandleRect)
        HandleRect->AnchorMin[axis] = HandleRect->AnchorMax[axis] = reversed ? 1.0f - f : f;
}

void Slider::SetFromPointer(const PointerEventData& i_Event)
{
    // The fill's parent is measured because the fill itself changes size with the value.
    const RectTransform* area = nullptr;
    if (FillRect)
        if (const GameObject* parent = FillRect->GetGameObject().Parent())
            area = parent->GetComponent<RectTransform>();
    if (!area)
        area = GetComponent<RectTransform>();
    if (!area)
        return;
    Vector2 local;
    if (!area->ScreenToLocal(i_Event.Position, local))
        return;
    const UiRect rect = area->Rect();
    const bool vertical =
        Direction == eSliderDirection::BottomToTop || Direction == eSliderDirection::TopToBottom;
    const bool reversed =
        Direction == eSliderDirection::RightToLeft || Direction == eSliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (rect.Size[axis] <= 0.0f)
        return;
    // With Min -50 and size 100, a local 10 gives 0.6, or 0.4 when reversed. Drags beyond the area
    // stop at its ends.
    float t = std::clamp((local[axis] - rect.Min[axis]) / rect.Size[axis], 0.0f, 1.0f);
    if (reversed)
        t = 1.0f - t;
    SetValue(MinValue + (MaxValue - MinValue) * t);
}

void Slider::OnPointerDown(PointerEventData& io_Event)
{
    Selectable::OnPointerDown(io_Event);
    if (IsInteractableInHierarchy())
        SetFromPointer(io_Event);
}

void Slider::OnDrag(PointerEventData& io_Event)
{
    if (IsInteractableInHierarchy())
        SetFromPointer(io_Event);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}
} // namespace Engine
