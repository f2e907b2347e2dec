/*
 * Opens the shop for m_ShopType and draws attention to itself while a random unlock is affordable
 * there. The mark is refreshed at Start, on each enable and whenever the shop tabs announce a
 * change; all of these go through SetNotification, which drives the badge and the pulse together.
 */
#include "game/ui/shop/OpenShopButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/shop/ShopTabController.h"
#include "game/util/animators/Scaler.h"

namespace KestruneSDKSlim
{
void OpenShopButton::Awake()
{
    m_Button = GetGameObject().GetComponentInChildren<ExtendedButton>(true);
    m_Scaler = GetGameObject().FindDescendantComponent<Scaler>(k_ButtonImageName);
    m_Notification = GetGameObject().FindDescendant(k_NotificationName);
}

void OpenShopButton::OnEnable()
{
    if (m_Button)
        m_Button->Setup([this] { OnClick(); });
    // The token must be kept for OnDisable: the handler captures this and may not outlive the time
    // the button is enabled.
    m_TabsToken = ShopTabController::OnUpdateNotification().Subscribe([this](bool i_Show) { SetNotification(i_Show); });
    // Coins earned while the shop was shut reach no tab; the button looks again each time it shows.
    if (!StorageManager::IsInstanceNull())
        UpdateNotification();
}

void OpenShopButton::OnDisable()
{
    ShopTabController::OnUpdateNotification().Unsubscribe(m_TabsToken);
}

void OpenShopButton::Start()
{
    // Covers a first enable that came before storage existed and so skipped the look.
    UpdateNotification();
}

void OpenShopButton::UpdateNotification()
{
    SetNotification(Shop::ShopManager::IsRandomUnlockAffordable(m_ShopType));
}

void OpenShopButton::SetNotification(bool i_Show)
{
    if (m_Scaler)
    {
        m_Scaler->ResetValues();
        if (i_Show)
            m_Scaler->StartAnimation();
        else
        {
            m_Scaler->StopAnimation();
            // Stopping may leave the image at a scale in mid-pulse, so it is put back to full
            // size.
            m_Scaler->GetTransform().SetLocalScale(Engine::Vector3(1.0f));
        }
    }
    if (m_Notification)
        m_Notification->SetActive(i_Show);
}

bool OpenShopButton::IsNotificationShown() const
{
    // Reads the badge's own active flag.
    return m_Notification != nullptr && m_Notification->ActiveSelf();
}

void OpenShopButton::OnClick()
{
    if (Shop::ShopManager* shop = Shop::ShopManager::Instance())
        shop->OpenShop(m_ShopType);
}
} // namespace KestruneSDKSlim
