#include "engine/core/Random.h"

#include <cmath>

namespace Engine
{
// PCG32 (O'Neill): small state, good statistics, fully specified output.
void Random::SetSeed(uint64_t i_Seed)
{
    m_State = 0;
    m_Inc = (i_Seed << 1u) | 1u;
    NextUInt();
    m_State += i_Seed;
    NextUInt();
}

uint32_t Random::NextUInt()
{
    const uint64_t old = m_State;
    m_State = old * 6364136223846793005ULL + m_Inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value()
{
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.0 itself.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float Random::Range(float i_Min, float i_Max)
{
    return i_Min + (i_Max - i_Min) * Value();
}

int Random::Range(int i_Min, int i_Max)
{
    if (i_Max <= i_Min)
        return i_Min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(i_Max) - i_Min);
    // Lemire's multiply-shift with rejection: unbiased for any span.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span)
    {
        const auto threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold)
        {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return i_Min + static_cast<int>(m >> 32u);
}

Random& Random::Global()
{
    static Random s_Global(1);
    return s_Global;
}

int RoundToInt(float i_Value)
{
    return static_cast<int>(std::nearbyint(i_Value)); // default rounding mode: halves to even
}
} // namespace Engine
