#pragma once

#include <cstdint>

namespace Engine
{
// The seeded random source. Same seed, same sequence, on every platform: no std distributions.
class Random
{
public:
    explicit Random(uint64_t i_Seed = 1) { SetSeed(i_Seed); }

    void SetSeed(uint64_t i_Seed);

    uint32_t NextUInt();
    // Uniform float in [0, 1], both ends included.
    float Value();
    // Uniform float in [i_Min, i_Max], both ends included.
    float Range(float i_Min, float i_Max);
    // Uniform integer in [i_Min, i_Max), upper bound excluded; i_Min when the range is empty.
    int Range(int i_Min, int i_Max);

    // The run's shared source, seeded from the command line.
    static Random& Global();

private:
    uint64_t m_State = 0;
    uint64_t m_Inc = 0;
};

// Nearest integer; exact halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
int RoundToInt(float i_Value);
} // namespace Engine
