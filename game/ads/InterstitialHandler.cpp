/*
 * Paces interstitials at level ends. A request first passes the remote switch and the minimum
 * level, then takes one of two routes: time mode needs only the cool-down, while counter mode
 * counts down a separate counter for won and lost levels and acts when it reaches 0. An ad that is
 * due but held up by the cool-down or by loading sets one pending flag, shared by both counters,
 * and later counter-mode level ends serve that flag before they count again. Settings come from
 * the remote values, the cool-down from storage, and the showing is left to the ads manager.
 */
#include "game/ads/InterstitialHandler.h"

#include "game/ads/AdsManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"

namespace KestruneSDKSlim
{
namespace
{
const FirebaseRemoteConfig& PacingRemoteValues()
{
    return RemoteSettingsManager::Values();
}
} // namespace

void InterstitialHandler::TryShowInterstitial(InterstitialType i_InterstitialType)
{
    if (!IsInterstitialRemotelyEnabled())
        return;
    // The minimum itself qualifies: with 5, levels 1 to 4 show nothing and level 5 can.
    if (CurrentLevel() < InterstitialMinLevel())
        return;
    if (i_InterstitialType == InterstitialType::TimeBased)
    {
        // The manager turns the request into a load when nothing is loaded.
        if (IsInterstitialCoolDownSatisfied())
            ShowInterstitial();
        // Time mode leaves the counters and the pending flag untouched.
        return;
    }
    tryShowInterstitial(i_InterstitialType);
}

void InterstitialHandler::tryShowInterstitial(InterstitialType i_Type)
{
    // While an ad is pending, a level end of either kind only retries it and is not counted,
    // whether or not the retry succeeds.
    if (m_IsInterstitialPendingToShow)
    {
        showPendingInterstitial();
        return;
    }
    // Checked before the decrease, because a remote value of 0 or less switches this kind off and
    // its counter must not move.
    if (!IsInterstitialRemoteCounterPositive(i_Type))
        return;
    DecreaseInterstitialCounter(i_Type);
    // A counter brought to -1 reloads here, so it restarts from the remote value.
    if (GetInterstitialCounter(i_Type) != 0)
        return;
    if (!IsInterstitialCoolDownSatisfied())
    {
        // The interval restarts now, not when the pending ad finally shows; the next read reloads
        // the remote value.
        SetInterstitialCounter(i_Type, -1);
        m_IsInterstitialPendingToShow = true;
        return;
    }
    if (!IsInterstitialLoaded())
    {
        // The counter stays at 0 here, so the first decrease after the pending ad takes it to -1
        // and the check above reloads it.
        m_IsInterstitialPendingToShow = true;
        return;
    }
    ShowInterstitial();
    SetInterstitialCounter(i_Type, -1);
}

void InterstitialHandler::showPendingInterstitial()
{
    // Both conditions must hold at the same level end; otherwise the flag stays set for the next
    // one.
    if (!m_IsInterstitialPendingToShow || !IsInterstitialCoolDownSatisfied() || !IsInterstitialLoaded())
        return;
    ShowInterstitial();
    m_IsInterstitialPendingToShow = false;
}

bool InterstitialHandler::IsInterstitialLoaded() const
{
    // The bound manager comes first, then the singleton. With neither, nothing counts as loaded,
    // so a due ad stays pending.
    const AdsManagerBase* ads = m_AdsManager ? m_AdsManager : AdsManager::FindInstance();
    return ads && ads->IsInterstitialLoaded();
}

void InterstitialHandler::ShowInterstitial()
{
    AdsManagerBase* ads = m_AdsManager ? m_AdsManager : AdsManager::FindInstance();
    if (ads)
        ads->ShowInterstitial({}, "None");
}

int InterstitialHandler::CurrentLevel() const
{
    // The level number analytics reports, so that a minimum level means the same on both sides.
    if (const AnalyticsManager* analytics = AnalyticsManager::FindInstance())
        return analytics->CurrentLevel();
    // Storage counts from 0 here, so a stored 0 is level 1, which is also the answer without
    // storage.
    const StorageManager* storage = StorageManager::FindInstance();
    return storage ? storage->CurrentLevel() + 1 : 1;
}

int InterstitialHandler::InterstitialLevelFailedCounter()
{
    // A negative counter means "not loaded". The remote value is taken once and then counted down,
    // so a changed setting takes effect only at the next reload.
    if (m_InterstitialLevelFailedCounter < 0)
        m_InterstitialLevelFailedCounter = PacingRemoteValues().InterstitialLevelFailedCounter.Value();
    return m_InterstitialLevelFailedCounter;
}

int InterstitialHandler::InterstitialLevelCompleteCounter()
{
    if (m_InterstitialLevelCompleteCounter < 0)
        m_InterstitialLevelCompleteCounter = PacingRemoteValues().InterstitialLevelCompleteCounter.Value();
    return m_InterstitialLevelCompleteCounter;
}

bool InterstitialHandler::IsInterstitialRemotelyEnabled() const
{
    return PacingRemoteValues().IsInterstitialEnabled.Value();
}

bool InterstitialHandler::IsInterstitialRemoteLevelFailedCounterPositive() const
{
    // Tests the remote setting, not the running counter, which may be at 0 in the middle of a
    // cycle.
    return PacingRemoteValues().InterstitialLevelFailedCounter.Value() > 0;
}

bool InterstitialHandler::IsInterstitialRemoteLevelCompletedCounterPositive() const
{
    return PacingRemoteValues().InterstitialLevelCompleteCounter.Value() > 0;
}

int InterstitialHandler::InterstitialCoolDownCounter() const
{
    const StorageManager* storage = StorageManager::FindInstance();
    // Without storage the cool-down reads as 0 and therefore as satisfied.
    return storage ? storage->InterstitialCoolDownCounter : 0;
}

bool InterstitialHandler::IsInterstitialCoolDownSatisfied() const
{
    return InterstitialCoolDownCounter() <= 0;
}

int InterstitialHandler::InterstitialCoolDown() const
{
    return PacingRemoteValues().InterstitialCoolDown.Value();
}

int InterstitialHandler::InterstitialMinLevel() const
{
    return PacingRemoteValues().InterstitialMinLevel.Value();
}

bool InterstitialHandler::IsInterstitialRemoteCounterPositive(InterstitialType i_Type) const
{
    switch (i_Type)
    {
    case InterstitialType::LevelFailed:
        return IsInterstitialRemoteLevelFailedCounterPositive();
    case InterstitialType::LevelCompleted:
        return IsInterstitialRemoteLevelCompletedCounterPositive();
    case InterstitialType::TimeBased:
        break;
    }
    return false;
}

int InterstitialHandler::GetInterstitialCounter(InterstitialType i_Type)
{
    switch (i_Type)
    {
    case InterstitialType::LevelFailed:
        return InterstitialLevelFailedCounter();
    case InterstitialType::LevelCompleted:
        return InterstitialLevelCompleteCounter();
    case InterstitialType::TimeBased:
        break;
    }
    return 0;
}

void InterstitialHandler::SetInterstitialCounter(InterstitialType i_Type, int i_Value)
{
    switch (i_Type)
    {
    case InterstitialType::LevelFailed:
        SetInterstitialLevelFailedCounter(i_Value);
        break;
    case InterstitialType::LevelCompleted:
        SetInterstitialLevelCompleteCounter(i_Value);
        break;
    case InterstitialType::TimeBased:
        break;
    }
}

void InterstitialHandler::DecreaseInterstitialCounter(InterstitialType i_Type)
{
    // Reading through the getter loads an unset counter first: with a remote value of 3, -1
    // becomes 2, and the third level end reaches 0.
    if (i_Type != InterstitialType::TimeBased)
        SetInterstitialCounter(i_Type, GetInterstitialCounter(i_Type) - 1);
}
} // namespace KestruneSDKSlim
