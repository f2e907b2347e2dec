/*
 * Filters the callbacks of one full-screen show. Begin resets the state, Accept ties the show to
 * its id, and the marks let each step through once until MarkOver.
 */
#include "game/ads/mediation/FullScreenAdShow.h"

#include <algorithm>

namespace KestruneSDKSlim
{
void FullScreenAdShow::Begin()
{
    if (m_HasShowId)
    {
        // The list is a ring: the seventeenth retired id overwrites the first.
        m_Retired[m_RetiredNext] = m_ShowId;
        m_RetiredNext = (m_RetiredNext + 1) % k_RetiredIds;
    }
    m_ShowId = 0;
    m_HasShowId = false;
    m_IsRequested = true;
    m_IsOpened = false;
    m_IsRewarded = false;
    m_IsHidden = false;
    m_IsFailed = false;
    m_IsOver = false;
    ++m_Generation;
}

bool FullScreenAdShow::Accept(uint64_t i_ShowId)
{
    if (!m_IsRequested)
        return false;
    // Must come before the retired lookup: unused slots hold 0, so id 0 would be found there and
    // refused.
    if (i_ShowId == 0)
        return true;
    if (m_HasShowId)
        return i_ShowId == m_ShowId;
    if (IsRetired(i_ShowId))
        return false;
    m_ShowId = i_ShowId;
    m_HasShowId = true;
    return true;
}

bool FullScreenAdShow::MarkOver()
{
    if (!m_IsRequested || m_IsOver)
        return false;
    m_IsOver = true;
    return true;
}

// A refused mark leaves the flag unchanged, so IsFailed stays false for a failure arriving after
// the end.
bool FullScreenAdShow::Mark(bool& io_Flag)
{
    if (!m_IsRequested || m_IsOver || io_Flag)
        return false;
    io_Flag = true;
    return true;
}

bool FullScreenAdShow::IsRetired(uint64_t i_ShowId) const
{
    return std::find(m_Retired.begin(), m_Retired.end(), i_ShowId) != m_Retired.end();
}
} // namespace KestruneSDKSlim
