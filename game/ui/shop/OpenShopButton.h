#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/shop/eItemType.h"

namespace Engine
{
class GameObject;
}

namespace KestruneSDKSlim
{
class ExtendedButton;
class Scaler;

// Opens the shop of one catalogue, with a pulsing dot while a random unlock is affordable.
class OpenShopButton : public Engine::Component
{
public:
    static constexpr const char* k_ButtonImageName = "ButtonImage";
    static constexpr const char* k_NotificationName = "Notification";

    Shop::eItemType m_ShopType = Shop::eItemType::Skin;

    ExtendedButton* Button() const { return m_Button; }
    bool IsNotificationShown() const;
    // What the shop's tabs announce when the dot should change.
    void SetNotification(bool i_Show);
    // Shows the dot from the stored coins and unlocks.
    void UpdateNotification();
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    ExtendedButton* m_Button = nullptr;
    Scaler* m_Scaler = nullptr;
    Engine::GameObject* m_Notification = nullptr;
    Engine::EventToken m_TabsToken;
};
} // namespace KestruneSDKSlim
