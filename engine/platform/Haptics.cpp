/*
 * Plays vibration patterns as timed pulses from constant tables. Play and Vibrate both go through
 * Start, which sends the first pulse to the device at once and keeps a view of the rest. Update
 * then adds up frame time and sends each later pulse once its delay has passed. The view does not
 * own its pulses, which works because the tables last as long as the program.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Assert.h"
#include "engine/platform/internal/SdlRumbleDevice.h"

#include <spdlog/spdlog.h>

#include <array>

namespace Engine
{
namespace
{
// Each pattern has its own feel: ticks are short and light, impacts grow in strength and length,
// the notification patterns are rhythms of two or three pulses.
constexpr std::array<HapticPulse, 1> k_Selection = {{{0.0f, 0.02f, 0.0f, 0.35f}}};
// Values are delay, duration, low and high strength. The first pulse ends at 0.04 s and the second
// starts at 0.12 s, leaving 0.08 s of silence between the beats.
constexpr std::array<HapticPulse, 2> k_Success = {{{0.0f, 0.04f, 0.3f, 0.5f}, {0.12f, 0.06f, 0.6f, 0.9f}}};
constexpr std::array<HapticPulse, 2> k_Warning = {{{0.0f, 0.07f, 0.6f, 0.4f}, {0.16f, 0.07f, 0.6f, 0.4f}}};
constexpr std::array<HapticPulse, 3> k_Failure = {
    {{0.0f, 0.06f, 0.8f, 0.6f}, {0.12f, 0.06f, 0.8f, 0.6f}, {0.24f, 0.09f, 1.0f, 0.8f}}};
constexpr std::array<HapticPulse, 1> k_LightImpact = {{{0.0f, 0.03f, 0.25f, 0.25f}}};
constexpr std::array<HapticPulse, 1> k_MediumImpact = {{{0.0f, 0.045f, 0.5f, 0.5f}}};
constexpr std::array<HapticPulse, 1> k_HeavyImpact = {{{0.0f, 0.06f, 1.0f, 0.8f}}};
constexpr std::array<HapticPulse, 1> k_Vibrate = {{{0.0f, 0.4f, 1.0f, 1.0f}}};
} // namespace

const char* HapticPatternName(eHapticPattern i_Pattern)
{
    switch (i_Pattern)
    {
    case eHapticPattern::Selection:
        return "Selection";
    case eHapticPattern::Success:
        return "Success";
    case eHapticPattern::Warning:
        return "Warning";
    case eHapticPattern::Failure:
        return "Failure";
    case eHapticPattern::LightImpact:
        return "LightImpact";
    case eHapticPattern::MediumImpact:
        return "MediumImpact";
    case eHapticPattern::HeavyImpact:
        return "HeavyImpact";
    }
    KS_ASSERT(false, "every haptic pattern has a name");
    return "?";
}

Haptics::Haptics(std::unique_ptr<RumbleDevice> i_Device) : m_Device(std::move(i_Device)) {}

void Haptics::Play(eHapticPattern i_Pattern)
{
    Start(PulsesOf(i_Pattern), HapticPatternName(i_Pattern));
}

void Haptics::Vibrate()
{
    Start(VibratePulses(), "Vibrate");
}

void Haptics::Start(std::span<const HapticPulse> i_Pulses, const char* i_Name)
{
    KS_CHECK(!i_Pulses.empty(), "a pattern starts with its first pulse");
    // Start never reads this delay: the first pulse is sent immediately whatever it says.
    KS_ASSERT(i_Pulses.front().Delay == 0.0f, "the first pulse starts at once");
    // The old pattern is cleared before the device is tried, so a failed request leaves nothing
    // pending for Update.
    m_Pulses = {};
    m_NextPulse = 0;
    m_Elapsed = 0.0f;
    const HapticPulse& first = i_Pulses.front();
    if (!m_Device || !m_Device->Rumble(first.Low, first.High, first.Duration))
    {
        spdlog::debug("haptics: {} (no rumble device)", i_Name);
        return;
    }
    m_Pulses = i_Pulses;
    // Pulse 0 has already been sent. A one-pulse pattern is therefore finished here, since 1 < 1
    // is false.
    m_NextPulse = 1;
}

void Haptics::Update(float i_DeltaSeconds)
{
    // Pulses are pending only after the device accepted the first one, so past this check m_Device
    // is not null.
    if (!HasPendingPulses())
        return;
    m_Elapsed += i_DeltaSeconds;
    // One long frame can make several pulses due. With Failure and a first step of 0.3 s, the
    // pulses at 0.12 and 0.24 are both sent in this call, and the last replaces the one before it.
    while (HasPendingPulses() && m_Pulses[m_NextPulse].Delay <= m_Elapsed)
    {
        const HapticPulse& pulse = m_Pulses[m_NextPulse++];
        // A controller pulled out mid-pattern: the rest of it is dropped.
        if (!m_Device->Rumble(pulse.Low, pulse.High, pulse.Duration))
            m_NextPulse = m_Pulses.size();
    }
}

std::span<const HapticPulse> Haptics::PulsesOf(eHapticPattern i_Pattern)
{
    switch (i_Pattern)
    {
    case eHapticPattern::Selection:
        return k_Selection;
    case eHapticPattern::Success:
        return k_Success;
    case eHapticPattern::Warning:
        return k_Warning;
    case eHapticPattern::Failure:
        return k_Failure;
    case eHapticPattern::LightImpact:
        return k_LightImpact;
    case eHapticPattern::MediumImpact:
        return k_MediumImpact;
    case eHapticPattern::HeavyImpact:
        return k_HeavyImpact;
    }
    KS_ASSERT(false, "every haptic pattern has pulses");
    return k_Selection;
}

std::span<const HapticPulse> Haptics::VibratePulses()
{
    return k_Vibrate;
}

Haptics& Haptics::Default()
{
    // Built on the first call and shared by all later ones, so the pending pattern is shared too.
    static Haptics s_Default(std::make_unique<SdlRumbleDevice>());
    return s_Default;
}
} // namespace Engine
