/*
 * Plays haptic patterns on a fake rumble device and compares the calls it receives with the pulses
 * each pattern defines. Play sends the first pulse at once and Update sends later ones as their
 * delays pass, so tests advance time by hand in 1/60 s frames. A request that gets no rumble from
 * the device leaves a debug line instead, which LogCapture collects. The last test does the same
 * with the SDL device.
 */
#include "engine/platform/Haptics.h"
#include "engine/platform/internal/SdlRumbleDevice.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Engine;
using Testing::LogCapture;

namespace
{
struct RumbleCall
{
    float Low, High, Seconds;
    // Floats are compared exactly, which works because the values should reach the device
    // unchanged.
    friend bool operator==(const RumbleCall&, const RumbleCall&) = default;
};

// Records every rumble; can pretend to have no motor, or lose it after some pulses.
class RecordingDevice : public RumbleDevice
{
public:
    explicit RecordingDevice(std::vector<RumbleCall>& o_Log, int i_WorkingPulses = 1000)
        : m_Log(&o_Log), m_WorkingPulses(i_WorkingPulses)
    {
    }
    bool Rumble(float i_Low, float i_High, float i_Seconds) override
    {
        // The count is tested before it drops. With 1, the first call sees 1 and is recorded, the
        // second sees 0 and is refused; with 0, the first call is refused already. Refused calls
        // are not recorded.
        if (m_WorkingPulses-- <= 0)
            return false;
        m_Log->push_back({i_Low, i_High, i_Seconds});
        return true;
    }

private:
    // Points at the test's own vector, which is declared before the Haptics that owns this device
    // and so outlives it.
    std::vector<RumbleCall>* m_Log;
    int m_WorkingPulses;
};

// Written out by hand: a pattern left out here is skipped by the tests that walk this list.
const std::vector<eHapticPattern> k_AllPatterns = {
    eHapticPattern::Selection,   eHapticPattern::Success,     eHapticPattern::Warning,
    eHapticPattern::Failure,     eHapticPattern::LightImpact, eHapticPattern::MediumImpact,
    eHapticPattern::HeavyImpact,
};

// Leaves out the delay, since the device is never told about it; the timing is checked frame by
// frame instead.
std::vector<RumbleCall> ExpectedRumbles(std::span<const HapticPulse> i_Pulses)
{
    std::vector<RumbleCall> rumbles;
    for (const HapticPulse& pulse : i_Pulses)
        rumbles.push_back({pulse.Low, pulse.High, pulse.Duration});
    return rumbles;
}

class HapticsPatternTest : public testing::TestWithParam<eHapticPattern>
{
};

TEST_P(HapticsPatternTest, PlaysEveryPulseOfThePatternInTime)
{
    std::vector<RumbleCall> played;
    Haptics haptics(std::make_unique<RecordingDevice>(played));
    const std::span<const HapticPulse> pulses = Haptics::PulsesOf(GetParam());
    haptics.Play(GetParam());
    ASSERT_EQ(played.size(), 1u);
    // Advance in 1/60 s frames; each pulse fires in the first frame at or past its delay.
    float time = 0.0f;
    // Time is not reset between pulses, so delays count from the Play call. For a delay of 0.11 s,
    // six quiet frames bring the time to 0.100 and the seventh, at 0.117, must fire. Checking the
    // count before and after that frame catches early, late and doubled pulses.
    for (size_t i = 1; i < pulses.size(); ++i)
    {
        while (time + 1.0f / 60.0f < pulses[i].Delay)
        {
            haptics.Update(1.0f / 60.0f);
            time += 1.0f / 60.0f;
        }
        EXPECT_EQ(played.size(), i);
        haptics.Update(1.0f / 60.0f);
        time += 1.0f / 60.0f;
        EXPECT_EQ(played.size(), i + 1);
    }
    EXPECT_FALSE(haptics.HasPendingPulses());
    EXPECT_EQ(played, ExpectedRumbles(pulses));
}

INSTANTIATE_TEST_SUITE_P(Patterns, HapticsPatternTest, testing::ValuesIn(k_AllPatterns),
                         [](const auto& i_Info) { return std::string(HapticPatternName(i_Info.param)); });

TEST(HapticsTest, EveryPatternFeelsDifferent)
{
    // Patterns with identical pulses collapse into one entry, so a full-sized set means that no
    // two are alike. Delay is part of the comparison, so a different rhythm alone is enough.
    std::set<std::vector<std::tuple<float, float, float, float>>> distinct;
    for (eHapticPattern pattern : k_AllPatterns)
    {
        std::vector<std::tuple<float, float, float, float>> shape;
        for (const HapticPulse& pulse : Haptics::PulsesOf(pattern))
        {
            EXPECT_GT(pulse.Duration, 0.0f);
            EXPECT_GE(pulse.Low, 0.0f);
            EXPECT_LE(pulse.High, 1.0f);
            shape.emplace_back(pulse.Delay, pulse.Duration, pulse.Low, pulse.High);
        }
        distinct.insert(shape);
    }
    EXPECT_EQ(distinct.size(), k_AllPatterns.size());
    // The impacts grow in strength.
    EXPECT_LT(Haptics::PulsesOf(eHapticPattern::LightImpact)[0].Low,
              Haptics::PulsesOf(eHapticPattern::MediumImpact)[0].Low);
    EXPECT_LT(Haptics::PulsesOf(eHapticPattern::MediumImpact)[0].Low,
              Haptics::PulsesOf(eHapticPattern::HeavyImpact)[0].Low);
}

TEST(HapticsTest, ANewRequestReplacesTheRestOfThePrevious)
{
    std::vector<RumbleCall> played;
    Haptics haptics(std::make_unique<RecordingDevice>(played));
    haptics.Play(eHapticPattern::Failure);
    haptics.Play(eHapticPattern::HeavyImpact);
    // One second of frames gives leftover pulses of the first pattern time to show up. The
    // expected list holds the opening pulse of each request and nothing after it.
    for (int i = 0; i < 60; ++i)
        haptics.Update(1.0f / 60.0f);
    EXPECT_EQ(played,
              (std::vector<RumbleCall>{ExpectedRumbles(Haptics::PulsesOf(eHapticPattern::Failure))[0],
                                       ExpectedRumbles(Haptics::PulsesOf(eHapticPattern::HeavyImpact))[0]}));
}

TEST(HapticsTest, VibrateIsOneLongFullRumble)
{
    std::vector<RumbleCall> played;
    Haptics haptics(std::make_unique<RecordingDevice>(played));
    haptics.Vibrate();
    ASSERT_EQ(played.size(), 1u);
    for (eHapticPattern pattern : k_AllPatterns)
        for (const HapticPulse& pulse : Haptics::PulsesOf(pattern))
            EXPECT_GT(played[0].Seconds, pulse.Duration);
}

TEST(HapticsTest, ADeviceLostMidPatternDropsTheRestQuietly)
{
    std::vector<RumbleCall> played;
    // The device takes the first pulse of Failure and refuses the next.
    Haptics haptics(std::make_unique<RecordingDevice>(played, 1));
    LogCapture log;
    haptics.Play(eHapticPattern::Failure);
    for (int i = 0; i < 60; ++i)
        haptics.Update(1.0f / 60.0f);
    EXPECT_EQ(played.size(), 1u);
    EXPECT_FALSE(haptics.HasPendingPulses());
    // The request was already felt in part, so it is not reported as having had no device.
    EXPECT_TRUE(log.Lines().empty());
}

struct FallbackCase
{
    const char* Name;
    bool HasDevice; // a device that refuses every rumble, or none at all
};

class HapticsFallbackTest : public testing::TestWithParam<FallbackCase>
{
};

TEST_P(HapticsFallbackTest, LogsOneDebugLinePerRequestNamingIt)
{
    std::vector<RumbleCall> played;
    // A null device and one that refuses from the start must look the same from outside: same log
    // lines, no rumbles.
    Haptics haptics(GetParam().HasDevice ? std::make_unique<RecordingDevice>(played, 0) : nullptr);
    LogCapture log;
    haptics.Play(eHapticPattern::Success);
    haptics.Play(eHapticPattern::HeavyImpact);
    haptics.Vibrate();
    for (int i = 0; i < 60; ++i)
        haptics.Update(1.0f / 60.0f);
    // Still one line for each request after a second of updates, so pulses that were due later
    // neither retry nor log again.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"debug haptics: Success (no rumble device)",
                                                     "debug haptics: HeavyImpact (no rumble device)",
                                                     "debug haptics: Vibrate (no rumble device)"}));
    EXPECT_TRUE(played.empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, HapticsFallbackTest,
                         testing::Values(FallbackCase{"NoDevice", false},
                                         FallbackCase{"RefusingDevice", true}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });

TEST(HapticsTest, EveryPatternHasItsOwnName)
{
    // Stored as std::string so that the text is compared and not the pointers.
    std::set<std::string> names;
    for (eHapticPattern pattern : k_AllPatterns)
        names.insert(HapticPatternName(pattern));
    EXPECT_EQ(names.size(), k_AllPatterns.size());
    EXPECT_STREQ(HapticPatternName(eHapticPattern::MediumImpact), "MediumImpact");
}

TEST(SdlRumbleDeviceTest, InitialisesWithoutAWindowAndFallsBackToTheLog)
{
    auto device = std::make_unique<SdlRumbleDevice>();
    EXPECT_TRUE(device->IsInitialised());
    // No controller is attached on a test machine.
    EXPECT_FALSE(device->Rumble(1.0f, 1.0f, 0.1f));
    // The real device refuses just as the fake one does, so the request ends up in the log by the
    // same path.
    Haptics haptics(std::move(device));
    LogCapture log;
    haptics.Play(eHapticPattern::Warning);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"debug haptics: Warning (no rumble device)"});
}
} // namespace
