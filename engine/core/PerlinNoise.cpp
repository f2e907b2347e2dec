#include "engine/core/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Engine
{
namespace
{
// A shuffle of 0..255 made once from a fixed integer generator, doubled so lookups never wrap.
struct Permutation
{
    std::array<uint8_t, 512> Values{};

    constexpr Permutation()
    {
        std::array<uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i)
            p[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        uint32_t state = 0x2545F491u;
        for (int i = 255; i > 0; --i)
        {
            state = state * 1664525u + 1013904223u;
            const int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
            const uint8_t t = p[static_cast<size_t>(i)];
            p[static_cast<size_t>(i)] = p[static_cast<size_t>(j)];
            p[static_cast<size_t>(j)] = t;
        }
        for (size_t i = 0; i < 512; ++i)
            Values[i] = p[i & 255];
    }
};

constexpr Permutation k_Permutation{};

float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// One of eight gradients (the four diagonals and the four axes) picked by the hash.
float Gradient(uint8_t i_Hash, float x, float y)
{
    switch (i_Hash & 7)
    {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}
} // namespace

float PerlinNoise(float i_X, float i_Y)
{
    if (!std::isfinite(i_X) || !std::isfinite(i_Y))
        return 0.5f;
    const float fx = std::floor(i_X);
    const float fy = std::floor(i_Y);
    // The lattice repeats every 256 cells; take the cell index modulo 256 without overflow.
    const int xi = static_cast<int>(std::fmod(fx, 256.0f) + 256.0f) & 255;
    const int yi = static_cast<int>(std::fmod(fy, 256.0f) + 256.0f) & 255;
    const float x = i_X - fx;
    const float y = i_Y - fy;
    const float u = Fade(x);
    const float v = Fade(y);

    const auto& p = k_Permutation.Values;
    const uint8_t aa = p[static_cast<size_t>(p[static_cast<size_t>(xi)] + yi)];
    const uint8_t ab = p[static_cast<size_t>(p[static_cast<size_t>(xi)] + yi + 1)];
    const uint8_t ba = p[static_cast<size_t>(p[static_cast<size_t>(xi + 1)] + yi)];
    const uint8_t bb = p[static_cast<size_t>(p[static_cast<size_t>(xi + 1)] + yi + 1)];

    const float bottom = Lerp(Gradient(aa, x, y), Gradient(ba, x - 1.0f, y), u);
    const float top = Lerp(Gradient(ab, x, y - 1.0f), Gradient(bb, x - 1.0f, y - 1.0f), u);
    const float n = Lerp(bottom, top, v);
    return std::clamp(0.5f * (n + 1.0f), 0.0f, 1.0f);
}
} // namespace Engine
