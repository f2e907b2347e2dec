#include "game/util/FlashGuard.h"

#include <algorithm>
#include <cmath>

namespace KestruneSDKSlim
{
void FlashGuard::Reset()
{
    m_HasValue = false;
    m_Direction = 0;
    m_ChangeCount = 0;
    m_NextSlot = 0;
}

bool FlashGuard::mayChange(double i_Seconds) const
{
    if (m_ChangeCount < k_MaxChangesPerSecond)
        return true;
    // Full: the oldest of the last few changes must have left the one-second window.
    return i_Seconds - m_ChangeTimes[m_NextSlot] >= 1.0;
}

void FlashGuard::beginChange(int i_Direction, float i_Value, double i_Seconds)
{
    m_Direction = i_Direction;
    m_Extreme = i_Value;
    m_ChangeTimes[m_NextSlot] = i_Seconds;
    m_NextSlot = (m_NextSlot + 1) % k_MaxChangesPerSecond;
    m_ChangeCount = std::min(m_ChangeCount + 1, k_MaxChangesPerSecond);
}

float FlashGuard::Filter(float i_Value, double i_Seconds)
{
    if (!m_HasValue)
    {
        m_HasValue = true;
        m_Extreme = i_Value;
        return i_Value;
    }
    // Going on the same way: shown as it is, the turning point moves with it.
    if ((m_Direction > 0 && i_Value >= m_Extreme) || (m_Direction < 0 && i_Value <= m_Extreme))
    {
        m_Extreme = i_Value;
        return i_Value;
    }
    const float swing = i_Value - m_Extreme;
    if (std::abs(swing) < m_Step)
        return i_Value; // a wobble short of a change
    const int direction = swing > 0.0f ? 1 : -1;
    if (mayChange(i_Seconds))
    {
        beginChange(direction, i_Value, i_Seconds);
        return i_Value;
    }
    // Held just short of a change; it follows freely again once one is allowed.
    const float hold = m_Step * 0.999f;
    return direction > 0 ? m_Extreme + hold : m_Extreme - hold;
}
} // namespace KestruneSDKSlim
