#pragma once

#include "engine/core/MathTypes.h"

#include <cstdint>

namespace Engine
{
class Collider;
class Rigidbody;

// How AddForce / AddTorque interpret their vector.
enum class eForceMode
{
    Force,          // newtons, spread over the next step (mass matters)
    Acceleration,   // metres per second squared over the next step (mass ignored)
    Impulse,        // newton seconds, at once (mass matters)
    VelocityChange, // metres per second, at once (mass ignored)
};

// Rotation axes (world axes) a rigid body may not turn about.
enum class eFreezeRotation : uint8_t
{
    None = 0,
    X = 1,
    Y = 2,
    Z = 4,
    All = 7,
};
constexpr eFreezeRotation operator|(eFreezeRotation a, eFreezeRotation b)
{
    return static_cast<eFreezeRotation>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasFlag(eFreezeRotation i_Set, eFreezeRotation i_Flag)
{
    return (static_cast<uint8_t>(i_Set) & static_cast<uint8_t>(i_Flag)) != 0;
}

// The local axis a capsule's length runs along.
enum class eAxis
{
    X,
    Y,
    Z,
};

// Whether a trigger decides overlap by bounding boxes (the default: nearly free, enough for every
// volume whose box is its shape, or close to it) or by an exact shape test.
enum class eTriggerTest
{
    Bounds,
    Shape,
};

enum class eQueryTriggers
{
    Ignore,
    Collide,
};

// Layers are GameObject::Layer() values 0..31; a mask has one bit per layer.
inline constexpr int k_LayerCount = 32;
// The smallest radius a sphere or capsule is given, so a zero scale never makes an empty shape.
inline constexpr float k_MinShapeRadius = 1e-4f;
inline constexpr uint32_t k_AllLayers = 0xFFFFFFFFu;

struct RaycastHit
{
    Vector3 Point{0.0f};
    Vector3 Normal{0.0f};
    float Distance = 0.0f;
    Collider* HitCollider = nullptr;
    Rigidbody* HitRigidbody = nullptr; // null for a static collider
};
} // namespace Engine
