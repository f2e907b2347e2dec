#pragma once

#include "engine/core/Event.h"
#include "game/framework/managers/Singleton.h"

namespace Engine
{
class Canvas;
}

namespace KestruneSDKSlim
{
// Knows whether a banner is up, from the ads manager's banner events, and how tall it is, so that
// interface along the bottom edge can keep clear of it.
class BannerHelpManager : public Singleton<BannerHelpManager>
{
public:
    bool IsHaveBanner() const { return m_IsHaveBanner; }
    // The banner's height in screen pixels on this screen, up or not.
    static int getBannerSize();
    // The height the banner takes on i_Canvas, in its units: 0 while no banner is up.
    float GetBannerSize(const Engine::Canvas& i_Canvas) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_IsHaveBanner = false;
    Engine::EventToken m_ShownToken;
    Engine::EventToken m_HiddenToken;
};
} // namespace KestruneSDKSlim
