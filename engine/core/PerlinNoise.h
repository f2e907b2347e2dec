#pragma once

namespace Engine
{
// Deterministic 2D gradient noise on a fixed permutation: the same point gives the same value on
// every platform and run. Smooth, about 0 to 1 (clamped to that), 0.5 at every integer lattice point.
float PerlinNoise(float i_X, float i_Y);
} // namespace Engine
