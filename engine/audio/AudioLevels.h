#pragma once

#include <span>

namespace Engine
{
// How loud a block of samples is: what tests and headless checks read off a rendered mix.
struct AudioLevels
{
    float Rms = 0.0f;
    float Peak = 0.0f;

    static AudioLevels Measure(std::span<const float> i_Samples);
};
} // namespace Engine
