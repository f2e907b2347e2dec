/*
 * Tracks the manager's shown and hidden events in one flag and converts the banner's pixel height
 * into canvas units for layout code.
 */
#include "game/ads/BannerHelpManager.h"

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdsManagerBase.h"
#include "game/ads/BannerSize.h"

namespace KestruneSDKSlim
{
int BannerHelpManager::getBannerSize()
{
    return BannerHeightPixels(Engine::Screen::Height(), Engine::Screen::Dpi());
}

float BannerHelpManager::GetBannerSize(const Engine::Canvas& i_Canvas) const
{
    if (!m_IsHaveBanner)
        return 0.0f;
    const float scale = i_Canvas.ScaleFactor();
    // At scale 2 a 100-pixel banner takes 50 units; a scale of zero or less yields 0 instead of a
    // division.
    return scale > 0.0f ? static_cast<float>(getBannerSize()) / scale : 0.0f;
}

void BannerHelpManager::OnEnable()
{
    // A token already held means the listeners are in place, so a repeated enable cannot subscribe
    // twice.
    if (m_IsDestroyed || m_ShownToken)
        return;
    m_ShownToken = AdsManagerBase::OnBannerShown().Subscribe([this] { m_IsHaveBanner = true; });
    m_HiddenToken = AdsManagerBase::OnBannerHidden().Subscribe([this] { m_IsHaveBanner = false; });
}

void BannerHelpManager::OnDisable()
{
    Singleton<BannerHelpManager>::OnDisable();
    AdsManagerBase::OnBannerShown().Unsubscribe(m_ShownToken);
    AdsManagerBase::OnBannerHidden().Unsubscribe(m_HiddenToken);
}
} // namespace KestruneSDKSlim
