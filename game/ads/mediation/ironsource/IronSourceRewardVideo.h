#pragma once

#include "game/ads/mediation/AdAdapterComponent.h"
#include "game/ads/mediation/IRewardVideo.h"
#include "game/framework/sound/PlayingSourcesMuter.h"

#include <memory>

namespace KestruneSDKSlim
{
// The reward video of the second network, whose SDK side is not connected: nothing loads or shows;
// the simulations report a reward then a close, or a display failure then a close without reward.
class IronSourceRewardVideo : public AdAdapterComponent, public IRewardVideo
{
public:
    static const char* ClassName() { return "IronSourceRewardVideo"; }
    static constexpr float k_CloseDelaySeconds = 0.05f;

    void Initialize() override {}
    bool IsRewardVideoAvailable() override { return false; }
    void ShowRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Events, bool) override
    {
        m_RewardVideoEventsDummy = i_Events;
    }
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedRewardVideoLoad() override;

protected:
    void OnDestroy() override { m_Muter.UnmuteRemembered(); }

private:
    void PostClose();

    std::shared_ptr<RewardVideoEvents> m_RewardVideoEventsDummy;
    bool m_IsRVSuccess = false;
    PlayingSourcesMuter m_Muter;
};
} // namespace KestruneSDKSlim
