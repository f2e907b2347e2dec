#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
class SteppedParticleEffect;

// Runs a particle effect at the physics rate whatever the frame rate: while playing, every physics
// step advances it (children included) by one step. Who plays and stops it is set in the scene.
class FixedTimeParticleSystem : public Engine::Component
{
public:
    // Scene-set; without one, playing does nothing.
    SteppedParticleEffect* ps = nullptr;
    bool playing = false;

    // Restarts the effect at time 0, children included.
    void Play();
    // Leaves the particles where they are.
    void Stop() { playing = false; }

protected:
    void FixedUpdate() override;
};
} // namespace KestruneSDKSlim
