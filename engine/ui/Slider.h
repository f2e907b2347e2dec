#pragma once

#include "engine/core/Component.h"

#include <algorithm>

namespace Engine
{
// A progress bar or slider: a value clamped to [MinValue, MaxValue].
class Slider : public Component
{
public:
    float MinValue = 0.0f;
    float MaxValue = 1.0f;

    float Value() const { return m_Value; }
    void SetValue(float i_Value) { m_Value = std::clamp(i_Value, MinValue, MaxValue); }

private:
    float m_Value = 0.0f;
};
} // namespace Engine
