/*
 * Connects outside listeners to the adapter's two events; the token returned on adding is what
 * removes the listener again, so the caller has to keep it.
 */
#include "game/ads/mediation/MediationNetworkBase.h"

#include <utility>

namespace KestruneSDKSlim
{
Engine::EventToken MediationNetworkBase::AddOnInterstitialAdReadyEvent(std::function<void()> i_Listener)
{
    return m_OnInterstitialAdReadyEvent.Subscribe(std::move(i_Listener));
}

void MediationNetworkBase::RemoveOnInterstitialAdReadyEvent(Engine::EventToken& io_Token)
{
    m_OnInterstitialAdReadyEvent.Unsubscribe(io_Token);
}

Engine::EventToken MediationNetworkBase::AddOnInitializedCallback(std::function<void()> i_Listener)
{
    // IsInit is not consulted here, so a caller that may come late has to check it itself.
    return m_OnInitializedCallback.Subscribe(std::move(i_Listener));
}

void MediationNetworkBase::RemoveOnInitializedCallback(Engine::EventToken& io_Token)
{
    m_OnInitializedCallback.Unsubscribe(io_Token);
}
} // namespace KestruneSDKSlim
