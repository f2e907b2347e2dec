#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"

namespace KestruneSDKSlim
{
enum class eButtonState
{
    Normal = 0,
    Disabled = 1,
};

enum class eButtonInteractivityChangeReason
{
    Manual = 0,
    Reset = 1,
    RV_Availability = 2,
};

enum class eButtonScaleSizeType
{
    Default = 0,
    CustomScale = 1,
};

enum class eExtendedButtonModuleType
{
    ColorMultiply = 0,
    ColorSet = 1,
    SpriteSwap = 2,
};

// Component-wise product: a stored colour tinted by a look's colour.
inline Engine::Color MultiplyColors(const Engine::Color& i_A, const Engine::Color& i_B)
{
    return {i_A.r * i_B.r, i_A.g * i_B.g, i_A.b * i_B.b, i_A.a * i_B.a};
}

// Raised with the new interactable value and why it changed.
using InteractivityChangedCallback = Engine::Event<bool, eButtonInteractivityChangeReason>;
} // namespace KestruneSDKSlim
