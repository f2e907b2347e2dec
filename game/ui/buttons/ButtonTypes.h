#pragma once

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

// Raised with the new interactable value and why it changed.
using InteractivityChangedCallback = Engine::Event<bool, eButtonInteractivityChangeReason>;
} // namespace KestruneSDKSlim
