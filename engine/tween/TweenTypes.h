#pragma once

#include "engine/core/InplaceFunction.h"
#include "engine/tween/TweenValue.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace Engine
{
enum class eLoopType : uint8_t
{
    Restart,     // every loop plays from the start value again
    Yoyo,        // odd loops play backwards
    Incremental, // every loop starts where the previous one ended
};

// Callables stored in pooled tween slots; larger captures do not compile (capture a pointer).
inline constexpr std::size_t k_TweenCallableCapacity = 48;

using TweenCallback = InplaceFunction<void(), k_TweenCallableCapacity>;
// A custom easing curve: progress 0..1 in, eased progress out.
using EaseCurve = InplaceFunction<float(float), k_TweenCallableCapacity>;
using TweenGetter = InplaceFunction<TweenValue(), k_TweenCallableCapacity>;
using TweenSetter = InplaceFunction<void(const TweenValue&), k_TweenCallableCapacity>;

// The id of a tween that was never given one; no exclusion list can spare it by accident.
inline constexpr int k_NoTweenId = std::numeric_limits<int>::min();
} // namespace Engine
