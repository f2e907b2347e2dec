/*
 * Simulates particles on the CPU in one capped list. Update gathers the registered effects, lets
 * Emit turn new plays or elapsed rain time into Spawn calls, then runs Advance once to move, age
 * and remove particles. What has already been emitted is remembered in each effect's own Emission
 * state, while a spawned particle keeps no link to its effect and lives on after it stops.
 */
#include "engine/render/ParticleRenderer.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
constexpr float k_Gravity = 9.81f;
// Cheerful confetti colours; the effect's own colour joins them.
constexpr Color k_ConfettiColors[] = {
    {1.0f, 0.36f, 0.45f, 1.0f}, {1.0f, 0.8f, 0.25f, 1.0f}, {0.35f, 0.85f, 0.55f, 1.0f},
    {0.35f, 0.65f, 1.0f, 1.0f}, {0.75f, 0.5f, 1.0f, 1.0f},
};
} // namespace

// A capacity of at least 1 keeps the modulo in Spawn from dividing by zero. A zero seed becomes 1,
// since xorshift would stay at zero forever.
ParticleRenderer::ParticleRenderer(size_t i_Capacity, std::uint32_t i_Seed)
    : m_Capacity(std::max<size_t>(i_Capacity, 1)), m_State(i_Seed == 0 ? 1u : i_Seed)
{
    m_Live.reserve(m_Capacity);
}

float ParticleRenderer::Random01()
{
    // xorshift32: cheap, and apart from the game's seeded source.
    m_State ^= m_State << 13;
    m_State ^= m_State >> 17;
    m_State ^= m_State << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result is at least 0 and always
    // below 1.
    return static_cast<float>(m_State >> 8) * (1.0f / 16777216.0f);
}

void ParticleRenderer::Update(SceneManager& i_Scenes, float i_Seconds)
{
    // A copy: emitting never changes which effects are on, but the list is not ours to hold.
    m_Found.assign(RenderRegistry::Default().ParticleSystems.Items().begin(),
                   RenderRegistry::Default().ParticleSystems.Items().end());
    // An effect that is not drawn skips Emit, so its play stays pending and still goes off if it
    // is drawn before the play ends.
    for (ParticleSystem* effect : m_Found)
        if (IsDrawnBy(i_Scenes, *effect))
            Emit(*effect, i_Seconds);
    Advance(i_Seconds);
}

void ParticleRenderer::Emit(ParticleSystem& i_Effect, float i_Seconds)
{
    ParticleSystem::EmissionState& state = i_Effect.Emission;
    const Vector3 origin = i_Effect.GetTransform().Position();
    if (i_Effect.Style == eParticleStyle::Rain)
    {
        // Plays are marked as emitted here too, so an effect switched from rain to another style
        // does not burst for an old play.
        state.EmittedPlays = i_Effect.PlayCount();
        if (!i_Effect.IsPlaying())
        {
            state.Carry = 0.0f;
            return;
        }
        // Carry holds the fraction between frames: 30 per second at 0.02 s adds 0.6, so the first
        // frame spawns nothing and the second reaches 1.2, spawns one and keeps 0.2.
        state.Carry += static_cast<float>(std::max(i_Effect.Count, 0)) * std::max(i_Seconds, 0.0f);
        for (; state.Carry >= 1.0f; state.Carry -= 1.0f)
            Spawn(i_Effect, origin);
        return;
    }
    // Catching up with the whole count at once means several plays between two updates give a
    // single burst.
    if (state.EmittedPlays == i_Effect.PlayCount())
        return;
    state.EmittedPlays = i_Effect.PlayCount();
    if (!i_Effect.IsPlaying())
        return; // started and stopped before the renderer saw it
    const int count = i_Effect.Style == eParticleStyle::Emoji || i_Effect.Style == eParticleStyle::Flash
                          ? 1
                          : std::max(i_Effect.Count, 0);
    for (int i = 0; i < count; ++i)
        Spawn(i_Effect, origin);
}

void ParticleRenderer::Spawn(const ParticleSystem& i_Effect, Vector3 i_Origin)
{
    Particle p;
    p.Tint = i_Effect.StartColor;
    p.Size = i_Effect.Size * RandomRange(0.7f, 1.3f);
    // The floor keeps a zero Lifetime from removing the particle in the same update that spawned
    // it, at ordinary frame times.
    p.Lifetime = std::max(i_Effect.Lifetime * RandomRange(0.8f, 1.2f), 0.05f);
    const float spread = i_Effect.Spread;
    const float angle = RandomRange(0.0f, glm::two_pi<float>());
    switch (i_Effect.Style)
    {
    case eParticleStyle::Burst:
    {
        p.Shape = k_Disc;
        const float up = RandomRange(0.3f, 1.0f);
        // Completes a unit vector, so Speed alone sets the pace: up 0.6 gives side 0.8.
        const float side = std::sqrt(1.0f - up * up);
        p.Velocity = Vector3(std::cos(angle) * side, up, std::sin(angle) * side) * i_Effect.Speed *
                     RandomRange(0.6f, 1.0f);
        p.Position =
            i_Origin +
            Vector3(RandomRange(-0.1f, 0.1f), RandomRange(-0.1f, 0.1f), RandomRange(-0.1f, 0.1f)) * spread;
        break;
    }
    case eParticleStyle::Confetti:
    {
        p.Shape = k_Square;
        const float tilt = RandomRange(0.0f, 0.5f);
        p.Velocity = Vector3(std::cos(angle) * tilt, 1.0f, std::sin(angle) * tilt) * i_Effect.Speed *
                     RandomRange(0.6f, 1.1f);
        p.Position =
            i_Origin + Vector3(RandomRange(-spread, spread), 0.0f, RandomRange(-spread, spread)) * 0.3f;
        p.Spin = RandomRange(0.0f, glm::two_pi<float>());
        p.SpinSpeed = RandomRange(-9.0f, 9.0f);
        // Picks 0 to 4 take a palette colour and 5 keeps StartColor: 0.5 gives 3, 0.9 gives 5.
        const size_t pick = static_cast<size_t>(Random01() * 6.0f);
        if (pick < std::size(k_ConfettiColors))
            p.Tint = k_ConfettiColors[pick];
        break;
    }
    case eParticleStyle::Rain:
        p.Shape = k_Streak;
        p.Position = i_Origin + Vector3(RandomRange(-spread, spread), RandomRange(0.0f, 2.0f),
                                        RandomRange(-spread, spread));
        p.Velocity = Vector3(0.4f, -i_Effect.Speed, 0.0f);
        break;
    case eParticleStyle::Emoji:
        p.Shape = k_Face;
        // Replaces the jittered size, so each face is exactly as large as the effect asks.
        p.Size = i_Effect.Size;
        p.Position = i_Origin;
        p.Velocity = Vector3(0.0f, i_Effect.Speed, 0.0f);
        break;
    case eParticleStyle::Flash:
        p.Shape = k_Disc;
        p.Size = i_Effect.Size;
        p.Position = i_Origin;
        break;
    }
    if (m_Live.size() < m_Capacity)
    {
        m_Live.push_back(p);
        return;
    }
    // Full: the oldest slot in turn gives way, so a long rain never starves a burst.
    m_Live[m_NextReplace % m_Live.size()] = p;
    // The cursor moves on by one slot per replacement and wraps at the end, so a run of spawns
    // overwrites different particles.
    m_NextReplace = (m_NextReplace + 1) % m_Live.size();
}

void ParticleRenderer::Advance(float i_Seconds)
{
    // With no time passing, nothing moves, ages or is removed, so a paused scene keeps its
    // particles.
    if (i_Seconds <= 0.0f)
        return;
    for (Particle& p : m_Live)
    {
        p.Age += i_Seconds;
        switch (p.Shape)
        {
        case k_Square: // confetti: thrown up, then drifting down under drag
            p.Velocity.y -= k_Gravity * 0.6f * i_Seconds;
            // Exponential damping depends on elapsed time, not on frame count: two steps of 0.01 s
            // slow a particle as much as one of 0.02 s.
            p.Velocity *= std::exp(-1.8f * i_Seconds);
            p.Velocity.y = std::max(p.Velocity.y, -1.2f);
            p.Spin += p.SpinSpeed * i_Seconds;
            break;
        case k_Disc:
            p.Velocity.y -= k_Gravity * 0.5f * i_Seconds;
            // Shrinks to about 55% of its size after one second.
            p.Size *= std::exp(-0.6f * i_Seconds);
            break;
        case k_Face: // rises and slows
            p.Velocity *= std::exp(-2.0f * i_Seconds);
            break;
        default:
            break;
        }
        p.Position += p.Velocity * i_Seconds;
    }
    // Rain ends at the water; everything ends with its life.
    std::erase_if(m_Live, [](const Particle& p)
                  { return p.Age >= p.Lifetime || (p.Shape == k_Streak && p.Position.y < -2.5f); });
    // Removal can leave the cursor past the end of the shorter list, so it starts again from the
    // front.
    if (m_NextReplace >= m_Live.size())
        m_NextReplace = 0;
}
} // namespace Engine
