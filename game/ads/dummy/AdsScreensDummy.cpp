#include "game/ads/dummy/AdsScreensDummy.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/AdsManagerBase.h"
#include "game/ads/mediation/IMediationNetwork.h"
#include "game/ads/tools/AdsManagerHooks.h"
#include "game/framework/config/GameConfig.h"

#include <iterator>
#include <string>
#include <utility>

namespace KestruneSDKSlim
{
namespace
{
bool DummyAdsActive()
{
    // Without a configuration the dummy mode counts as off.
    const GameConfig* config = GameConfig::Instance();
    return config && config->AdsMediation.UseDummyAdsOnDevice();
}

void SimulateInterstitialShownAndClosed()
{
    // The network is looked up at the press, not at registration, so a network bound later is
    // still found; with none bound the press does nothing.
    if (IMediationNetwork* network = AdsManagerHooks::BoundMediationNetwork())
        if (IInterstitial* interstitial = network->Interstitial())
            interstitial->SimulateShownSuccessAndClose();
}

void SimulateRewardVideoWatched()
{
    if (IMediationNetwork* network = AdsManagerHooks::BoundMediationNetwork())
        if (IRewardVideo* video = network->RewardVideo())
            video->SimulateShownSuccessAndClose();
}

void SimulateRewardVideoFailed()
{
    if (IMediationNetwork* network = AdsManagerHooks::BoundMediationNetwork())
        if (IRewardVideo* video = network->RewardVideo())
            video->SimulateFailedRewardVideoLoad();
}
} // namespace

void AdsScreensDummy::Awake()
{
    // Read before anything here can change the switch, because OnDestroy puts this value back.
    m_OriginalUseDummyAdsOnDeviceValue = DummyAdsActive();
    m_ChangeToken = AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent().Subscribe(
        [this](bool i_Value) { OnUseDummyAdsChanged(i_Value); });
    Register();
}

void AdsScreensDummy::OnDestroy()
{
    // Unsubscribed first, so that a switch change during the rest of the teardown cannot register
    // the component again.
    AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent().Unsubscribe(m_ChangeToken);
    // The global records outlive the scene: nothing of ours may stay in them.
    Unregister();
    if (GameConfig* config = GameConfig::Instance())
        config->AdsMediation.SetForceUseDummyAdsOnDevice(m_OriginalUseDummyAdsOnDeviceValue);
}

void AdsScreensDummy::OnUseDummyAdsChanged(bool i_Value)
{
    // Starting from the unregistered state keeps a repeated "on" from adding a second set of
    // listeners. Register still checks the configuration itself, so i_Value alone does not switch
    // the screens on.
    Unregister();
    if (i_Value)
        Register();
}

void AdsScreensDummy::Register()
{
    if (m_IsRegistered || !(m_IsAdsScreensDummyEnabledEditor || DummyAdsActive()))
        return;
    m_IsRegistered = true;
    // The ads manager copies the global listeners into each request's record, where they may
    // outlive this component or its registration: the handle and the flag keep such a late
    // open from showing a screen.
    const Engine::Handle<AdsScreensDummy> self(this);
    // Takes a pointer to the member rather than the screen itself: the field is read when the ad
    // opens, so a screen set or cleared after registration is respected.
    const auto show = [self](Engine::GameObject* AdsScreensDummy::*i_Screen)
    {
        return [self, i_Screen](const std::string&)
        {
            AdsScreensDummy* screens = self.Get();
            if (screens && screens->m_IsRegistered && screens->*i_Screen)
                (screens->*i_Screen)->SetActive(true);
        };
    };
    m_InterstitialOpenToken =
        AdsManagerBase::InterstitialEventsGlobal.OpenEvent.Add(show(&AdsScreensDummy::InterstitialScreen));
    m_RewardVideoOpenToken =
        AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Add(show(&AdsScreensDummy::RewardVideoScreen));
    // The rows fill m_ButtonListeners by index, so a further button needs a larger array in the
    // header too.
    const std::pair<Engine::Button*, void (*)()> buttons[] = {
        {InterstitialScreenCloseButton, SimulateInterstitialShownAndClosed},
        {RewardVideoScreenCloseButton, SimulateRewardVideoWatched},
        {RewardVideoScreenFailButton, SimulateRewardVideoFailed},
    };
    for (size_t i = 0; i < std::size(buttons); ++i)
    {
        auto [button, action] = buttons[i];
        // A missing button leaves an empty handle and a default token, which Unregister passes
        // over.
        m_ButtonListeners[i] = {button, button ? button->OnClick().Subscribe(action) : Engine::EventToken{}};
    }
}

void AdsScreensDummy::Unregister()
{
    if (!m_IsRegistered)
        return;
    // The flag also silences the copies of the open listeners held by request records, which the
    // removals below cannot reach.
    m_IsRegistered = false;
    AdsManagerBase::InterstitialEventsGlobal.OpenEvent.Remove(m_InterstitialOpenToken);
    AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.Remove(m_RewardVideoOpenToken);
    for (ButtonListener& listener : m_ButtonListeners)
    {
        if (Engine::Button* button = listener.Button.Get())
            button->OnClick().Unsubscribe(listener.Token);
        listener = {};
    }
}
} // namespace KestruneSDKSlim
