#pragma once

#include <array>
#include <cstddef>

namespace KestruneSDKSlim
{
// Anything that lights up again and again (a flash, a blinking highlight) starts no sooner than
// this after its last start: at most two starts fall in any second.
inline constexpr float k_MinSecondsBetweenFlashes = 0.55f;

// Keeps a brightness-like signal from flashing three or more times in any second, whatever drives
// it. A change is a swing of at least Step one way, counted from the last turning point; a flash
// is two opposing changes. The guard lets at most k_MaxChangesPerSecond changes begin in any
// second (two flashes and a half) and otherwise holds the signal within a step of its last
// turning point, until a change is allowed again.
class FlashGuard
{
public:
    static constexpr size_t k_MaxChangesPerSecond = 5;

    explicit FlashGuard(float i_Step) : m_Step(i_Step) {}

    // The value to show for i_Value at i_Seconds (non-decreasing from call to call).
    float Filter(float i_Value, double i_Seconds);
    // Forgets the past: the next value is shown as it is.
    void Reset();
    float Step() const { return m_Step; }

private:
    bool mayChange(double i_Seconds) const;
    void beginChange(int i_Direction, float i_Value, double i_Seconds);

    float m_Step;
    bool m_HasValue = false;
    int m_Direction = 0;    // +1 rising, -1 falling, 0 before the first change
    float m_Extreme = 0.0f; // highest point while rising, lowest while falling, the start before
    std::array<double, k_MaxChangesPerSecond> m_ChangeTimes{};
    size_t m_ChangeCount = 0; // changes recorded, up to the array's size
    size_t m_NextSlot = 0;    // where the next change time goes (the oldest once full)
};
} // namespace KestruneSDKSlim
