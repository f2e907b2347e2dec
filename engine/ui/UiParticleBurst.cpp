/*
 * Simulates a fixed pool of short-lived pieces and draws each as a rotated, tinted quad. Play
 * launches pieces into the pool, Update advances them through Step, and PopulateMesh reads their
 * current state without changing it. The alive count has to match the flags in the pool, because
 * stepping and drawing both return early when it is zero.
 */
#include "engine/ui/UiParticleBurst.h"

#include "engine/core/Time.h"
#include "engine/ui/UiBatcher.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
// The last part of a piece's life in which it fades out.
constexpr float k_FadeFraction = 0.3f;
constexpr float k_DegreesToRadians = 3.14159265358979f / 180.0f;
} // namespace

UiParticleBurst::UiParticleBurst()
{
    RaycastTarget = false;
}

void UiParticleBurst::Awake()
{
    Reserve();
}

void UiParticleBurst::Reserve()
{
    // At least one slot exists, so the wrap-around in Play never divides by zero.
    const size_t capacity = static_cast<size_t>(std::max(Capacity, 1));
    if (m_Pieces.size() != capacity)
    {
        // A changed capacity drops the pieces in flight and restarts the ring.
        m_Pieces.assign(capacity, Piece{});
        m_Next = 0;
        m_Alive = 0;
    }
}

void UiParticleBurst::Play()
{
    Reserve();
    const int count = std::clamp(Count, 0, static_cast<int>(m_Pieces.size()));
    for (int i = 0; i < count; ++i)
    {
        Piece& piece = m_Pieces[static_cast<size_t>(m_Next)];
        // The cursor carries on from the previous burst, so slots are reused in launch order.
        m_Next = (m_Next + 1) % static_cast<int>(m_Pieces.size());
        // Taking over a piece still in flight leaves the count as it was.
        if (!piece.Alive)
            ++m_Alive;
        // Zero degrees points right and 90 up, so a Spread of 60 gives angles from 30 to 150.
        const float angle = (90.0f + m_Random.Range(-Spread, Spread)) * k_DegreesToRadians;
        const float speed = m_Random.Range(MinSpeed, MaxSpeed);
        piece.Position = Vector2(0.0f);
        piece.Velocity = Vector2(std::cos(angle), std::sin(angle)) * speed;
        piece.Angle = m_Random.Range(0.0f, 360.0f);
        piece.Spin = m_Random.Range(-MaxSpin, MaxSpin);
        piece.Size = m_Random.Range(MinSize, MaxSize);
        piece.Age = 0.0f;
        // The floor keeps the lifetime above zero, which the fade divides by.
        piece.Lifetime = std::max(m_Random.Range(MinLifetime, MaxLifetime), 0.01f);
        piece.Tint = ColorCount > 0
                         ? Colors[static_cast<size_t>(m_Random.Range(0, std::min(ColorCount, k_MaxColors)))]
                         : Color::White();
        piece.Alive = true;
    }
}

void UiParticleBurst::Stop()
{
    for (Piece& piece : m_Pieces)
        piece.Alive = false;
    m_Alive = 0;
}

void UiParticleBurst::Step(float i_Seconds)
{
    if (m_Alive == 0 || i_Seconds <= 0.0f)
        return;
    // The power makes drag independent of frame rate: with Drag 0.35, half a second keeps about
    // 0.59, and two such steps keep 0.35.
    const float keep = std::pow(std::clamp(Drag, 0.0f, 1.0f), i_Seconds);
    for (Piece& piece : m_Pieces)
    {
        if (!piece.Alive)
            continue;
        piece.Age += i_Seconds;
        if (piece.Age >= piece.Lifetime)
        {
            piece.Alive = false;
            --m_Alive;
            continue;
        }
        // Velocity changes first, so the move below already includes this step's drag and gravity.
        piece.Velocity = piece.Velocity * keep - Vector2(0.0f, Gravity * i_Seconds);
        piece.Position += piece.Velocity * i_Seconds;
        piece.Angle += piece.Spin * i_Seconds;
    }
}

void UiParticleBurst::Update()
{
    Step(Time::UnscaledDeltaTime());
}

void UiParticleBurst::OnDisable()
{
    Stop();
}

void UiParticleBurst::PopulateMesh(UiBatcher& io_Batcher, const UiDrawContext& i_Context)
{
    if (m_Alive == 0)
        return;
    const Color base = DrawColor(i_Context.Alpha);
    const Vector2 centre = i_Context.Rect.Center();
    static const Vector2 k_Uvs[4] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Piece& piece : m_Pieces)
    {
        if (!piece.Alive)
            continue;
        const float left = piece.Lifetime - piece.Age;
        // Full strength until the last 30 percent of life. With a lifetime of 2 and an age of 1.7,
        // 0.3 is left of a 0.6 fade, giving 0.5.
        const float fade = std::clamp(left / (piece.Lifetime * k_FadeFraction), 0.0f, 1.0f);
        Color color{piece.Tint.r * base.r, piece.Tint.g * base.g, piece.Tint.b * base.b,
                    piece.Tint.a * base.a};
        color.a *= fade;
        if (color.a <= 0.0f)
            continue;
        const float radians = piece.Angle * k_DegreesToRadians;
        const Vector2 along = Vector2(std::cos(radians), std::sin(radians)) * (piece.Size * 0.5f);
        // A quarter turn of the half width, halved again: Size 20 gives arms of 10 and 5, a 20 by
        // 10 quad.
        const Vector2 across = Vector2(-along.y, along.x) * 0.5f;
        const Vector2 at = centre + piece.Position;
        const Vector2 corners[4] = {at - along - across, at - along + across, at + along + across,
                                    at + along - across};
        Vector2 positions[4];
        // The third component of 1 lets the matrix apply its translation.
        for (int c = 0; c < 4; ++c)
            positions[c] = Vector2(i_Context.LocalToWindow * Vector3(corners[c], 1.0f));
        // No texture means the plain white texel, so the colour shows unchanged and consecutive
        // pieces can share a batch.
        io_Batcher.AddQuad(nullptr, positions, k_Uvs, color);
    }
}
} // namespace Engine
