#pragma once

#include "engine/platform/RumbleDevice.h"

#include <cstddef>
#include <memory>
#include <span>

namespace Engine
{
enum class eHapticPattern
{
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

const char* HapticPatternName(eHapticPattern i_Pattern);

// One motor burst, Delay seconds after the pattern starts.
struct HapticPulse
{
    float Delay = 0.0f;
    float Duration = 0.0f;
    float Low = 0.0f;
    float High = 0.0f;
};

// Short vibrations. Each pattern is a few rumble pulses; multi-pulse patterns are spread over
// later Update calls, and a new request replaces what is left of the previous one. Without a
// rumble device a request becomes one debug log line naming it. Main thread only.
class Haptics
{
public:
    // A null device means log lines only.
    explicit Haptics(std::unique_ptr<RumbleDevice> i_Device);

    void Play(eHapticPattern i_Pattern);
    // A plain, longer vibration.
    void Vibrate();
    // Fires the pulses that have come due; unscaled seconds, so a paused game still buzzes.
    void Update(float i_DeltaSeconds);
    bool HasPendingPulses() const { return m_NextPulse < m_Pulses.size(); }

    static std::span<const HapticPulse> PulsesOf(eHapticPattern i_Pattern);
    static std::span<const HapticPulse> VibratePulses();

    // The game's haptics: the first game controller with rumble, found on first use.
    static Haptics& Default();

private:
    void Start(std::span<const HapticPulse> i_Pulses, const char* i_Name);

    std::unique_ptr<RumbleDevice> m_Device;
    std::span<const HapticPulse> m_Pulses;
    size_t m_NextPulse = 0;
    float m_Elapsed = 0.0f;
};
} // namespace Engine
