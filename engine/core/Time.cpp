/*
 * Advances the frame clock once per BeginFrame and lets the fixed-step flag choose which delta
 * DeltaTime returns.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace Engine
{
float Time::DeltaTime()
{
    return s_InFixedStep ? s_FixedDeltaTime : s_Delta;
}

float Time::UnscaledDeltaTime()
{
    return s_UnscaledDelta;
}

void Time::BeginFrame(float i_UnscaledDelta)
{
    // At time scale 0.5, a 2 second stall adds 1/3 s to UnscaledTime and 1/6 s to GameTime.
    s_UnscaledDelta = std::clamp(i_UnscaledDelta, 0.0f, k_MaxDeltaTime);
    s_Delta = s_UnscaledDelta * s_TimeScale;
    s_UnscaledTime += s_UnscaledDelta;
    s_GameTime += s_Delta;
    ++s_FrameCount;
}

void Time::Reset()
{
    s_UnscaledDelta = s_Delta = 0.0f;
    s_FixedDeltaTime = 0.02f;
    s_TimeScale = 1.0f;
    s_GameTime = s_UnscaledTime = 0.0;
    s_FrameCount = 0;
    s_TargetFrameRate = -1;
    s_InFixedStep = false;
}
} // namespace Engine
