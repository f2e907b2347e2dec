#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class ParticleSystem;
class SceneManager;
enum class eParticleStyle;

// One live particle, in world space.
struct Particle
{
    Vector3 Position{0.0f};
    Vector3 Velocity{0.0f};
    Color Tint = Color::White();
    float Size = 0.1f;
    float Age = 0.0f;
    float Lifetime = 1.0f;
    float Spin = 0.0f; // radians, confetti turns about the view axis
    float SpinSpeed = 0.0f;
    int Shape = 0; // eParticleShape below, for the shader
};

// The CPU side of the particles: emits from every active ParticleSystem of the scenes when a new
// play starts (or continuously while a rain plays), moves them and ages them out. A fixed pool:
// when full, new particles replace the oldest. Its random source is its own, so drawing particles
// never changes the game's seeded outcomes.
class ParticleRenderer
{
public:
    enum eParticleShape
    {
        k_Square = 0,
        k_Disc = 1,
        k_Streak = 2,
        k_Face = 3,
    };

    explicit ParticleRenderer(size_t i_Capacity = 8192, std::uint32_t i_Seed = 0x5eed1234u);

    // Emits for every active effect, then advances every particle by i_Seconds.
    void Update(SceneManager& i_Scenes, float i_Seconds);
    // Emission for one effect (Update calls it for each one it finds).
    void Emit(ParticleSystem& i_Effect, float i_Seconds);
    void Advance(float i_Seconds);
    void Clear() { m_Live.clear(); }

    const std::vector<Particle>& Live() const { return m_Live; }
    size_t Capacity() const { return m_Capacity; }

private:
    void Spawn(const ParticleSystem& i_Effect, Vector3 i_Origin);
    float Random01();
    float RandomRange(float i_Min, float i_Max) { return i_Min + (i_Max - i_Min) * Random01(); }

    size_t m_Capacity;
    std::vector<Particle> m_Live;
    std::vector<ParticleSystem*> m_Found;
    std::uint32_t m_State;
    size_t m_NextReplace = 0;
};
} // namespace Engine
