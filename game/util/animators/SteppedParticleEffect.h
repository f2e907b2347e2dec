#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
// A particle effect whose time is advanced by whoever drives it rather than by the frame clock, as
// data for the particle renderer: how far into the effect it is. Effects on child objects form one
// effect with it when simulated with their children.
class SteppedParticleEffect : public Engine::Component
{
public:
    // Seconds simulated since the last restart.
    float Time() const { return m_Time; }

    // Advances by i_Seconds; with i_Restart, from time 0 instead of where it stood.
    void Simulate(float i_Seconds, bool i_WithChildren, bool i_Restart);

private:
    float m_Time = 0.0f;
};
} // namespace KestruneSDKSlim
