/*
 * Gives network adapters a common ready flag and listener handling, leaving the ad work to the
 * derived class. Outsiders can only add and remove listeners; raising is protected, so the derived
 * adapter decides when each event fires.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ads/mediation/IMediationNetwork.h"

#include <functional>

namespace KestruneSDKSlim
{
// What every network adapter component shares: its ready flag and its two events.
class MediationNetworkBase : public Engine::Component, public IMediationNetwork
{
public:
    bool IsInit() const override { return m_IsInit; }
    // Stores the flag and raises nothing: an adapter that becomes ready also has to call
    // RaiseInitialized for its listeners to hear of it.
    void SetIsInit(bool i_IsInit) override { m_IsInit = i_IsInit; }
    Engine::EventToken AddOnInterstitialAdReadyEvent(std::function<void()> i_Listener) override;
    void RemoveOnInterstitialAdReadyEvent(Engine::EventToken& io_Token) override;
    Engine::EventToken AddOnInitializedCallback(std::function<void()> i_Listener) override;
    void RemoveOnInitializedCallback(Engine::EventToken& io_Token) override;

protected:
    void RaiseInterstitialAdReady() const { m_OnInterstitialAdReadyEvent.Raise(); }
    void RaiseInitialized() const { m_OnInitializedCallback.Raise(); }

private:
    bool m_IsInit = false;
    Engine::Event<> m_OnInterstitialAdReadyEvent;
    Engine::Event<> m_OnInitializedCallback;
};
} // namespace KestruneSDKSlim
