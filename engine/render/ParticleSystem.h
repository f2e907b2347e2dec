#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

namespace Engine
{
// How the renderer draws an effect's particles.
enum class eParticleStyle
{
    Burst,    // round puffs thrown out from the effect's position, falling back (kicks, kills)
    Confetti, // small spinning squares of many colours shot upwards, fluttering down
    Rain,     // streaks falling around the effect's position for as long as it plays
    Emoji,    // one round face rising above the head and fading
    Flash,    // a short bright flare that grows and fades (muzzle flash)
};

// A particle effect: logic places it, starts and stops it, and reads whether it plays; the
// renderer emits and draws the particles from the look fields below. A play that does not loop
// ends by itself after Duration seconds of game time. The particles are visual only: their
// motion never feeds back into the game, and they draw from the renderer's own random source.
class ParticleSystem : public Component
{
public:
    float Duration = 1.0f;
    bool Loop = false;

    eParticleStyle Style = eParticleStyle::Burst;
    Color StartColor = Color::White();
    // Particles per play (bursts, confetti, emoji) or per second (rain).
    int Count = 12;
    float Speed = 3.0f;    // metres per second at emission
    float Size = 0.15f;    // metres across
    float Lifetime = 0.8f; // seconds
    float Spread = 1.0f;   // metres: the emission area's half size (rain) or jitter (others)

    // Restarts the effect from its beginning.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // Plays started since the object was made.
    int PlayCount() const { return m_PlayCount; }

    // The renderer's bookkeeping: plays already emitted, and the fraction of a particle owed by a
    // continuous effect.
    struct EmissionState
    {
        int EmittedPlays = 0;
        float Carry = 0.0f;
    };
    EmissionState Emission;

    ~ParticleSystem() override { RenderRegistry::Default().ParticleSystems.Remove(m_RegistrySlot); }

protected:
    void OnEnable() override { RenderRegistry::Default().ParticleSystems.Add(*this, m_RegistrySlot); }
    void OnDisable() override
    {
        RenderRegistry::Default().ParticleSystems.Remove(m_RegistrySlot);
        Stop();
    }

private:
    int m_RegistrySlot = -1;
    bool m_IsPlaying = false;
    // The end of a play is read off the game clock, so an idle effect costs no frame hook.
    double m_StartedAt = 0.0;
    int m_PlayCount = 0;
};
} // namespace Engine
