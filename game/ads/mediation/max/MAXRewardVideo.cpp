/*
 * Takes a reward video from request to close and reports it on the caller's record.
 * ShowRewardVideo stores the record and begins a show; the OnAd handlers then pass the SDK's
 * reports to the private handlers, which act only if m_Show accepts the show id and the step.
 * Dummy and simulated shows post calls to the same private handlers with show id 0. An accepted
 * failure or hidden report also requests the next load.
 */
#include "game/ads/mediation/max/MAXRewardVideo.h"

#include "engine/ads/AdSdk.h"
#include "game/ads/AdsManagerBase.h"
#include "game/ads/mediation/max/MAXMediation.h"

namespace KestruneSDKSlim
{
namespace
{
const std::string& RewardVideoAdUnit()
{
    return MAXMediation::AdsSettings().RewardVideoAdUnitId();
}

constexpr int k_SimulatedRewardVideoErrorCode = 100;
} // namespace

void MAXRewardVideo::Initialize()
{
    m_IsListening = true;
    LoadRewardVideo();
}

bool MAXRewardVideo::IsRewardVideoAvailable()
{
    // False without an SDK, which lets ShowRewardVideo use m_Sdk unchecked after this test.
    return m_Sdk && m_Sdk->IsRewardedAdReady(RewardVideoAdUnit());
}

void MAXRewardVideo::LoadRewardVideo()
{
    if (m_Sdk)
        m_Sdk->LoadRewardedAd(RewardVideoAdUnit());
}

void MAXRewardVideo::ShowRewardVideo(const std::shared_ptr<RewardVideoEvents>& i_Events, bool i_IsDummyAd)
{
    m_RewardVideoEventsDummy = i_Events;
    if (i_IsDummyAd)
    {
        // A dummy show needs neither the SDK nor a loaded ad. Only the opening is posted here;
        // reward and close are left to the Simulate calls.
        m_Show.Begin();
        m_IsRVSuccess = false;
        Post([this] { onDisplayed(0); });
        return;
    }
    // The ads manager asks only while one is ready; otherwise there is nothing to show.
    if (!IsRewardVideoAvailable())
        return;
    m_Show.Begin();
    m_IsRVSuccess = false;
    m_Sdk->ShowRewardedAd(RewardVideoAdUnit(), i_Events ? i_Events->PlacementId : std::string("None"));
}

void MAXRewardVideo::OnAdDisplayFailed(const Engine::AdInfo& i_Info, int i_ErrorCode)
{
    // Reports that come before Initialize are dropped.
    if (m_IsListening)
        onDisplayFailed(i_Info.ShowId, i_ErrorCode, i_Info.AdUnitId);
}

void MAXRewardVideo::OnAdDisplayed(const Engine::AdInfo& i_Info)
{
    if (m_IsListening)
        onDisplayed(i_Info.ShowId);
}

void MAXRewardVideo::OnAdHidden(const Engine::AdInfo& i_Info)
{
    if (m_IsListening)
        onHidden(i_Info.ShowId);
}

void MAXRewardVideo::OnAdReceivedReward(const Engine::AdInfo& i_Info)
{
    if (m_IsListening)
        onReward(i_Info.ShowId);
}

void MAXRewardVideo::onDisplayFailed(uint64_t i_ShowId, int i_ErrorCode, const std::string& i_AdUnitId)
{
    // Accept comes first, so a report for another show returns before MarkFailed can change this
    // one's state.
    if (!m_Show.Accept(i_ShowId) || !m_Show.MarkFailed())
        return;
    if (m_RewardVideoEventsDummy)
        m_RewardVideoEventsDummy->OnFailed(IAdNetworkError(i_ErrorCode, i_AdUnitId));
    m_Muter.UnmuteRemembered();
    LoadRewardVideo();
}

void MAXRewardVideo::onDisplayed(uint64_t i_ShowId)
{
    if (!m_Show.Accept(i_ShowId) || !m_Show.MarkOpened())
        return;
    m_Muter.MutePlaying(GetSceneManager());
    if (m_RewardVideoEventsDummy)
        m_RewardVideoEventsDummy->OnOpened();
}

void MAXRewardVideo::onReward(uint64_t i_ShowId)
{
    // A video that failed to display earned nothing, whatever else the network says about it.
    if (!m_Show.Accept(i_ShowId) || m_Show.IsFailed() || !m_Show.MarkRewarded())
        return;
    m_IsRVSuccess = true;
    if (m_RewardVideoEventsDummy)
        m_RewardVideoEventsDummy->OnSuccess();
}

void MAXRewardVideo::onHidden(uint64_t i_ShowId)
{
    if (!m_Show.Accept(i_ShowId) || !m_Show.MarkHidden())
        return;
    LoadRewardVideo();
    // The reward may trail the hidden report a little; the close waits for it.
    PostDelayed(
        [this, generation = m_Show.Generation()]
        {
            // A close left over from an earlier generation must not end the current show or report
            // on its record.
            if (m_Show.Generation() != generation || !m_Show.MarkOver())
                return;
            // Read after the wait of 0.05 seconds: an accepted reward 0.02 seconds behind the
            // hidden report still gives OnClosed(true).
            const bool success = m_IsRVSuccess;
            if (m_RewardVideoEventsDummy)
                m_RewardVideoEventsDummy->OnClosed(success);
            m_IsRVSuccess = false;
            m_Muter.UnmuteRemembered();
        },
        k_CloseDelaySeconds);
}

void MAXRewardVideo::BeginShowUnlessActive()
{
    EnsureRecord(m_RewardVideoEventsDummy, AdsManagerBase::RewardVideoEventsGlobal);
    // A show already under way, such as a dummy one, is kept and receives the simulated reports.
    if (!m_Show.IsActive())
    {
        m_Show.Begin();
        m_IsRVSuccess = false;
    }
}

void MAXRewardVideo::SimulateShownSuccessAndClose()
{
    BeginShowUnlessActive();
    Post([this] { onReward(0); });
    Post([this] { onHidden(0); });
}

void MAXRewardVideo::SimulateFailedRewardVideoLoad()
{
    BeginShowUnlessActive();
    // Takes the display-failure path, so an accepted report gives OnFailed code 100 and requests a
    // new load.
    Post([this] { onDisplayFailed(0, k_SimulatedRewardVideoErrorCode, RewardVideoAdUnit()); });
    Post([this] { onHidden(0); });
}
} // namespace KestruneSDKSlim
