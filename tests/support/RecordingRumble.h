#pragma once

#include "engine/platform/Haptics.h"
#include "engine/platform/RumbleDevice.h"

#include <memory>
#include <vector>

// A rumble device that remembers every pulse it is asked for, behind a Haptics a test hands to
// the haptic manager.
struct RecordingRumble : Engine::RumbleDevice
{
    std::vector<Engine::HapticPulse>* Played;
    explicit RecordingRumble(std::vector<Engine::HapticPulse>* i_Played) : Played(i_Played) {}
    bool Rumble(float i_Low, float i_High, float i_Seconds) override
    {
        Played->push_back({0.0f, i_Seconds, i_Low, i_High});
        return true;
    }
};

// The patterns that started, in order, told apart by their first pulses (a later pulse that
// repeats some pattern's first counts as that pattern again).
struct RecordedHaptics
{
    RecordedHaptics() : Device(std::make_unique<RecordingRumble>(&Played)) {}

    std::vector<Engine::eHapticPattern> Patterns() const
    {
        std::vector<Engine::eHapticPattern> out;
        for (const auto& pulse : Played)
            for (int p = 0; p < 7; ++p)
            {
                const auto& first = Engine::Haptics::PulsesOf(static_cast<Engine::eHapticPattern>(p)).front();
                if (first.Duration == pulse.Duration && first.Low == pulse.Low && first.High == pulse.High)
                {
                    out.push_back(static_cast<Engine::eHapticPattern>(p));
                    break;
                }
            }
        return out;
    }

    std::vector<Engine::HapticPulse> Played;
    Engine::Haptics Device;
};
