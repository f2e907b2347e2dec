#include "game/ads/mediation/AdLoadRetry.h"

#include "engine/tween/TweenManager.h"
#include "game/framework/gameloop/TweenIDs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace KestruneSDKSlim
{
double AdLoadRetry::OnLoadFailed(std::function<void()> i_Load)
{
    ++m_RetryAttempt;
    m_RetryDelay = std::pow(2.0, std::min(k_MaxExponent, m_RetryAttempt));
    // One retry pending at most: a later failure's wait replaces an earlier one's.
    m_Pending.Kill();
    m_Pending = Engine::TweenManager::Default()
                    .DelayedCall(static_cast<float>(m_RetryDelay), std::move(i_Load))
                    .SetId(TweenIDsBase::NoKillOnReset);
    return m_RetryDelay;
}

void AdLoadRetry::Cancel()
{
    m_Pending.Kill();
}
} // namespace KestruneSDKSlim
