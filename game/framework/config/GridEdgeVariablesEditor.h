#pragma once

#include "engine/core/Color.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/haptics/HapticTypes.h"

namespace KestruneSDKSlim
{
// The rim along the grid's outer border and the warning it gives as the player nears it.
class GridEdgeVariablesEditor
{
public:
    // World units from the outer border within which the player is warned. Below half a
    // platform, so the middle of an outer platform stays quiet.
    float WarningDistance = 2.0f;
    // Pulses of the glowing rim segment; flashing stays below three a second.
    float PulsesPerSecond = 1.5f;
    // What a glowing segment pulses to, from the rim's own colour.
    Engine::Color WarningColor{1.0f, 0.23f, 0.19f, 1.0f};
    // One haptic as the warning comes on, through the haptics gate and the player's setting.
    bool IsPlayHaptic = true;
    HapticTypes WarningHaptic = HapticTypes::LightImpact;

    static constexpr float k_MaxPulsesPerSecond = 2.5f;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("WarningDistance", WarningDistance, CheckNumberBetween{0.0f, 50.0f});
        i_V.Optional("PulsesPerSecond", PulsesPerSecond, CheckNumberBetween{0.1f, k_MaxPulsesPerSecond});
        i_V.Optional("WarningColor", WarningColor);
        i_V.Optional("IsPlayHaptic", IsPlayHaptic);
        i_V.Optional("WarningHaptic", WarningHaptic);
    }
};
} // namespace KestruneSDKSlim
