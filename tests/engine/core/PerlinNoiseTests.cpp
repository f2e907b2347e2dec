/*
 * Checks the noise function by its properties: the middle value at whole coordinates, a range of 0
 * to 1, smoothness, repeatability and defined results for negative and non-finite input.
 * Tolerances and counts leave room for rounding and chance matches.
 */
#include "engine/core/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(PerlinNoise, LatticePointsSitAtTheMiddle)
{
    for (float x : {-3.0f, 0.0f, 1.0f, 17.0f, 300.0f})
        for (float y : {-1.0f, 0.0f, 5.0f})
            EXPECT_FLOAT_EQ(Engine::PerlinNoise(x, y), 0.5f) << x << ", " << y;
}

TEST(PerlinNoise, StaysInRangeVariesAndIsSmooth)
{
    float lowest = 1.0f;
    float highest = 0.0f;
    float largestStep = 0.0f;
    float previous = Engine::PerlinNoise(0.0f, 0.0f);
    constexpr float k_Step = 0.01f;
    // Walks x from 0.01 to 199.99, crossing many cells, and compares each value with its neighbour
    // one step back.
    for (int i = 1; i < 20000; ++i)
    {
        const float n = Engine::PerlinNoise(static_cast<float>(i) * k_Step, 0.37f);
        ASSERT_GE(n, 0.0f);
        ASSERT_LE(n, 1.0f);
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
        largestStep = std::max(largestStep, std::abs(n - previous));
        previous = n;
    }
    // A real noise wanders well away from the middle both ways...
    EXPECT_LT(lowest, 0.3f);
    EXPECT_GT(highest, 0.7f);
    // ...without jumps: the gradient is bounded, so a small step moves it little.
    EXPECT_LT(largestStep, 0.05f);
}

TEST(PerlinNoise, SameInputSameValueAndTheSecondCoordinateMatters)
{
    EXPECT_EQ(Engine::PerlinNoise(12.34f, 0.0f), Engine::PerlinNoise(12.34f, 0.0f));
    int differing = 0;
    for (int i = 0; i < 50; ++i)
    {
        const float x = 0.3f + static_cast<float>(i) * 0.77f;
        // The two rows lie in different cells; up to nine of the 50 pairs may still agree by
        // chance.
        differing += Engine::PerlinNoise(x, 0.25f) != Engine::PerlinNoise(x, 3.6f) ? 1 : 0;
    }
    EXPECT_GT(differing, 40);
}

TEST(PerlinNoise, NegativeAndNonFiniteInputs)
{
    const float n = Engine::PerlinNoise(-7.3f, -2.2f);
    EXPECT_GE(n, 0.0f);
    EXPECT_LE(n, 1.0f);
    // The lattice wraps every 256 cells, also below zero.
    EXPECT_FLOAT_EQ(Engine::PerlinNoise(-7.3f, -2.2f), Engine::PerlinNoise(-7.3f + 256.0f, -2.2f));
    // Not-a-number and infinity have no cell, so the middle value stands in for them.
    EXPECT_FLOAT_EQ(Engine::PerlinNoise(NAN, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Engine::PerlinNoise(INFINITY, 1.0f), 0.5f);
}
} // namespace
