#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine
{
class Button;
class GameObject;
} // namespace Engine

namespace KestruneSDKSlim
{
// The substitute screens of the dummy-ads mode: when an interstitial or a reward video opens,
// its screen shows, and its buttons make the bound network adapter act out the ad's end (shown
// and closed; rewarded and closed; failed). Listens only while dummy screens are on, following
// the dummy-ads switch of the configuration. The screens' buttons hide their own screen.
class AdsScreensDummy : public Engine::Component
{
public:
    // Scene-set; any may be missing.
    Engine::GameObject* InterstitialScreen = nullptr;
    Engine::GameObject* RewardVideoScreen = nullptr;
    Engine::Button* InterstitialScreenCloseButton = nullptr;
    Engine::Button* RewardVideoScreenCloseButton = nullptr;
    Engine::Button* RewardVideoScreenFailButton = nullptr;
    // Authoring: the screens listen whatever the dummy-ads switch says.
    bool m_IsAdsScreensDummyEnabledEditor = false;

    bool IsRegistered() const { return m_IsRegistered; }
    bool OriginalUseDummyAdsOnDeviceValue() const { return m_OriginalUseDummyAdsOnDeviceValue; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Register();
    void Unregister();
    void OnUseDummyAdsChanged(bool i_Value);

    bool m_OriginalUseDummyAdsOnDeviceValue = false;
    bool m_IsRegistered = false;
    Engine::EventToken m_ChangeToken;
    Engine::EventToken m_InterstitialOpenToken;
    Engine::EventToken m_RewardVideoOpenToken;
    // The buttons listened to, held weakly: in a scene being torn down they may go first.
    struct ButtonListener
    {
        Engine::Handle<Engine::Button> Button;
        Engine::EventToken Token;
    };
    ButtonListener m_ButtonListeners[3];
};
} // namespace KestruneSDKSlim
