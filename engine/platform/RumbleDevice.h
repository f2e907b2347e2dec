#pragma once

namespace Engine
{
// The motors behind haptics: a game controller's rumble on the desktop, a test's recorder.
class RumbleDevice
{
public:
    virtual ~RumbleDevice() = default;

    // Starts a rumble that replaces any running one. Strengths of the low- and high-frequency
    // motors in [0, 1]. False when no motor is there to play it.
    virtual bool Rumble(float i_Low, float i_High, float i_Seconds) = 0;
};
} // namespace Engine
