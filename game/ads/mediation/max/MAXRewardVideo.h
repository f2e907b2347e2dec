#pragma once

#include "game/ads/mediation/IRewardVideo.h"
#include "game/ads/mediation/max/MAXFullScreenAd.h"

#include <memory>
#include <string>

namespace KestruneSDKSlim
{
// Reward videos over the mediation SDK: keeps one loading or loaded, retries failed loads with a
// growing wait, and reports each show on its record exactly once: opened, at most one reward, and
// a close that says whether the reward came. A reward may still arrive up to k_CloseDelaySeconds
// after the SDK reports the video hidden; one that comes later, or belongs to another show, pays
// nothing. The SDK's reports reach it on the main thread.
class MAXRewardVideo : public MAXFullScreenAd, public IRewardVideo
{
public:
    static const char* ClassName() { return "MAXRewardVideo"; }
    static constexpr float k_CloseDelaySeconds = 0.05f;

    void Initialize() override;
    bool IsRewardVideoAvailable() override;
    void ShowRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Events, bool i_IsDummyAd) override;
    void SimulateShownSuccessAndClose() override;
    void SimulateFailedRewardVideoLoad() override;
    void LoadRewardVideo();

    // The SDK's reports, besides the loads'.
    void OnAdDisplayFailed(const Engine::AdInfo& i_Info, int i_ErrorCode);
    void OnAdDisplayed(const Engine::AdInfo& i_Info);
    void OnAdClicked(const Engine::AdInfo&) {}
    void OnAdHidden(const Engine::AdInfo& i_Info);
    void OnAdReceivedReward(const Engine::AdInfo& i_Info);

    bool IsRVSuccess() const { return m_IsRVSuccess; }

protected:
    void RequestLoad() override { LoadRewardVideo(); }

private:
    void onDisplayFailed(uint64_t i_ShowId, int i_ErrorCode, const std::string& i_AdUnitId);
    void onDisplayed(uint64_t i_ShowId);
    void onHidden(uint64_t i_ShowId);
    void onReward(uint64_t i_ShowId);
    void BeginShowUnlessActive();

    std::shared_ptr<RewardVideoEvents> m_RewardVideoEventsDummy;
    bool m_IsRVSuccess = false;
};
} // namespace KestruneSDKSlim
