#pragma once

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Engine
{
// A burst of small spinning quads drawn on a canvas (confetti, sparks): Play throws Count pieces
// out of the element's centre, upward within Spread degrees of straight up, and gravity brings
// them down while they spin and fade out near the end of their life.
//
// The pieces live in a pool of Capacity made at wake, never grown: playing, stepping and drawing
// allocate nothing. A burst beyond the pool reuses the oldest pieces. The motion runs on unscaled
// time and draws from its own random source, so a burst changes nothing else a run draws.
class UiParticleBurst : public Graphic
{
public:
    static constexpr int k_MaxColors = 6;

    UiParticleBurst();

    int Capacity = 96;
    int Count = 60;
    // Canvas units per second, drawn per piece.
    float MinSpeed = 700.0f;
    float MaxSpeed = 1500.0f;
    // Degrees either side of straight up.
    float Spread = 60.0f;
    // Canvas units per second squared, downward.
    float Gravity = 1800.0f;
    // Velocity kept after one second (air drag), 0..1.
    float Drag = 0.35f;
    float MinLifetime = 1.4f;
    float MaxLifetime = 2.2f;
    // Width of a piece in canvas units; its height is half of it.
    float MinSize = 18.0f;
    float MaxSize = 30.0f;
    // Degrees per second, either way.
    float MaxSpin = 540.0f;
    // The palette the pieces take their colours from, tinted by Tint; the first ColorCount count.
    std::array<Color, k_MaxColors> Colors{};
    int ColorCount = 0;

    void SetSeed(uint64_t i_Seed) { m_Random.SetSeed(i_Seed); }

    void Play();
    void Stop();
    bool IsPlaying() const { return m_Alive > 0; }
    int AliveCount() const { return m_Alive; }
    // Advances the pieces; the per-frame step calls it with the unscaled frame time.
    void Step(float i_Seconds);

    void PopulateMesh(UiBatcher& io_Batcher, const UiDrawContext& i_Context) override;
    // Never stops the pointer.
    bool HitTest(Vector2, const UiRect&) const override { return false; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Piece
    {
        Vector2 Position{0.0f};
        Vector2 Velocity{0.0f};
        float Angle = 0.0f;
        float Spin = 0.0f;
        float Size = 0.0f;
        float Age = 0.0f;
        float Lifetime = 0.0f;
        Color Tint = Color::White();
        bool Alive = false;
    };

    void Reserve();

    std::vector<Piece> m_Pieces;
    int m_Next = 0;
    int m_Alive = 0;
    Random m_Random{0x5eed};
};
} // namespace Engine
