/*
 * Measures a block's RMS and its largest absolute sample in one pass; samples 0.6 and -0.8 give
 * about 0.707 and 0.8, an empty block gives zeros.
 */
#include "engine/audio/AudioLevels.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
AudioLevels AudioLevels::Measure(std::span<const float> i_Samples)
{
    AudioLevels levels;
    if (i_Samples.empty())
        return levels;
    double sum = 0.0;
    for (float sample : i_Samples)
    {
        // Summed in double so that long blocks don't lose small squares to rounding.
        sum += static_cast<double>(sample) * sample;
        levels.Peak = std::max(levels.Peak, std::fabs(sample));
    }
    levels.Rms = static_cast<float>(std::sqrt(sum / static_cast<double>(i_Samples.size())));
    return levels;
}
} // namespace Engine
