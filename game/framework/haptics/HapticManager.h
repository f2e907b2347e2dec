#pragma once

#include "engine/core/Component.h"
#include "game/framework/haptics/HapticTypes.h"

namespace Engine
{
class Haptics;
}

namespace KestruneSDKSlim
{
// Plays short vibrations through the haptics platform, when the registry's global switch and the
// player's vibration setting both allow it.
class HapticManager : public Engine::Component
{
public:
    void Haptic(HapticTypes i_Haptic, bool i_DefaultToRegularVibrate, bool i_AllowVibrationOnLegacyDevices);
    // Out-of-range values fall back to Success.
    void Haptic(HapticTypes i_Haptic);
    // A plain device vibration, outside every switch.
    void DummyFunction();

    // The haptics platform to play on; the device's own when left empty.
    Engine::Haptics* Platform = nullptr;

private:
    Engine::Haptics& Device() const;
};
} // namespace KestruneSDKSlim
