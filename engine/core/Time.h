#pragma once

#include <cstdint>

namespace Engine
{
// The frame clock. The frame loop advances it; everything else reads it. Inside a physics step
// DeltaTime() answers the fixed step, as a physics callback expects.
class Time
{
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return s_FixedDeltaTime; }
    static void SetFixedDeltaTime(float i_Seconds) { s_FixedDeltaTime = i_Seconds; }
    static float TimeScale() { return s_TimeScale; }
    static void SetTimeScale(float i_Scale) { s_TimeScale = i_Scale < 0.0f ? 0.0f : i_Scale; }
    // Seconds of scaled game time since start, and of real time.
    static double GameTime() { return s_GameTime; }
    static double UnscaledTime() { return s_UnscaledTime; }
    static uint64_t FrameCount() { return s_FrameCount; }
    static int TargetFrameRate() { return s_TargetFrameRate; }
    static void SetTargetFrameRate(int i_Fps) { s_TargetFrameRate = i_Fps; }
    static bool InFixedStep() { return s_InFixedStep; }

    // Frame loop side.
    static void BeginFrame(float i_UnscaledDelta);
    static void SetInFixedStep(bool i_InStep) { s_InFixedStep = i_InStep; }
    static void Reset();

    // Longest frame the clock accepts; a stall (debugger, window drag) must not explode physics.
    static constexpr float k_MaxDeltaTime = 1.0f / 3.0f;

private:
    static inline float s_UnscaledDelta = 0.0f;
    static inline float s_Delta = 0.0f;
    static inline float s_FixedDeltaTime = 0.02f;
    static inline float s_TimeScale = 1.0f;
    static inline double s_GameTime = 0.0;
    static inline double s_UnscaledTime = 0.0;
    static inline uint64_t s_FrameCount = 0;
    static inline int s_TargetFrameRate = -1;
    static inline bool s_InFixedStep = false;
};
} // namespace Engine
