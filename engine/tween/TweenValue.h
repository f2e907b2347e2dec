/*
 * Converts each type the tweens can animate to and from one four-float form. Every
 * TweenValueTraits specialization pairs a kind tag with Pack and Unpack, which must agree on lane
 * order for a value to survive the round trip. The tag travels with the packed value because the
 * lanes alone don't say what they hold. The concepts check types and callables against the traits,
 * so a mismatch fails at compile time.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace Engine
{
enum class eTweenValueKind : uint8_t
{
    Float,
    Vector2,
    Vector3,
    Quaternion,
    Color,
};

// Every tweenable type packed into four floats, so one pooled slot holds any of them and the
// interpolation is the same lane-wise arithmetic (quaternions aside, which slerp).
struct TweenValue
{
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Left undefined on purpose: a type without a specialization fails TweenableValue instead of
// picking up a wrong packing.
template <typename T> struct TweenValueTraits;

template <> struct TweenValueTraits<float>
{
    static constexpr eTweenValueKind k_Kind = eTweenValueKind::Float;
    static TweenValue Pack(float i_Value) { return {{i_Value, 0.0f, 0.0f, 0.0f}}; }
    static float Unpack(const TweenValue& i_Value) { return i_Value.v[0]; }
};

template <> struct TweenValueTraits<Vector2>
{
    static constexpr eTweenValueKind k_Kind = eTweenValueKind::Vector2;
    static TweenValue Pack(const Vector2& i_Value) { return {{i_Value.x, i_Value.y, 0.0f, 0.0f}}; }
    static Vector2 Unpack(const TweenValue& i_Value) { return {i_Value.v[0], i_Value.v[1]}; }
};

template <> struct TweenValueTraits<Vector3>
{
    static constexpr eTweenValueKind k_Kind = eTweenValueKind::Vector3;
    static TweenValue Pack(const Vector3& i_Value) { return {{i_Value.x, i_Value.y, i_Value.z, 0.0f}}; }
    static Vector3 Unpack(const TweenValue& i_Value) { return {i_Value.v[0], i_Value.v[1], i_Value.v[2]}; }
};

template <> struct TweenValueTraits<Quaternion>
{
    static constexpr eTweenValueKind k_Kind = eTweenValueKind::Quaternion;
    static TweenValue Pack(const Quaternion& i_Value)
    {
        return {{i_Value.x, i_Value.y, i_Value.z, i_Value.w}};
    }
    static Quaternion Unpack(const TweenValue& i_Value)
    {
        // The constructor takes w first, while Pack stores it in lane 3, hence the order 3, 0, 1,
        // 2.
        return Quaternion{i_Value.v[3], i_Value.v[0], i_Value.v[1], i_Value.v[2]};
    }
};

template <> struct TweenValueTraits<Color>
{
    static constexpr eTweenValueKind k_Kind = eTweenValueKind::Color;
    static TweenValue Pack(const Color& i_Value) { return {{i_Value.r, i_Value.g, i_Value.b, i_Value.a}}; }
    static Color Unpack(const TweenValue& i_Value)
    {
        return {i_Value.v[0], i_Value.v[1], i_Value.v[2], i_Value.v[3]};
    }
};

template <typename T>
concept TweenableValue = requires(const T& i_Value, const TweenValue& i_Packed)
{
    {TweenValueTraits<T>::k_Kind};
    {TweenValueTraits<T>::Pack(i_Value)};
    {TweenValueTraits<T>::Unpack(i_Packed)};
};

// Punches shake values lane by lane, which has no meaning for a rotation.
template <typename T>
concept PunchableValue = TweenableValue<T> && !std::same_as<T, Quaternion>;

// Tested on an lvalue because the getter is stored and called in place; its result only has to
// convert to T.
template <typename F, typename T>
concept ValueGetterOf = std::is_invocable_r_v<T, F&>;

// Whatever the setter returns is ignored.
template <typename F, typename T>
concept ValueSetterOf = std::is_invocable_v<F&, const T&>;
} // namespace Engine
