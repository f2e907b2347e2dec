#pragma once

#include "engine/core/Color.h"

#include <vector>

namespace KestruneSDKSlim
{
// Colours along 0..1: keys at times, blended linearly between neighbours, held before the first key
// and after the last. Without keys it is white.
class ColorGradient
{
public:
    struct Key
    {
        float Time = 0.0f;
        Engine::Color Color = Engine::Color::White();
    };

    ColorGradient() = default;
    // Keys in any order; they are sorted by time.
    explicit ColorGradient(std::vector<Key> i_Keys);

    Engine::Color Evaluate(float i_Time) const;
    const std::vector<Key>& Keys() const { return m_Keys; }

private:
    std::vector<Key> m_Keys;
};
} // namespace KestruneSDKSlim
