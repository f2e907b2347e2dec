/*
 * Stands in for the ad network in tests. Calls from the game are appended as text to a log, and
 * callbacks go the other way through Deliver to the registered listener. The log and the listener
 * have separate mutexes, so a callback may make SDK calls, which take the log's mutex, while the
 * listener's is held. StartAds must come before a test expects a ready ads manager; the reward
 * helpers then report the end of the latest show.
 */
#include "FakeAdSdk.h"

#include "GameWorld.h"
#include "engine/ads/AdSdkBinding.h"
#include "game/ads/AdsManager.h"
#include "game/framework/config/GameSettings.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

std::vector<std::string> FakeAdSdk::Calls() const
{
    std::lock_guard lock(m_CallsMutex);
    return m_Calls;
}

// A prefix can cover more than one kind of call: "SetListener" also counts "SetListener none", and
// "LoadInterstitial" counts loads of every unit.
int FakeAdSdk::Count(std::string_view i_Prefix) const
{
    std::lock_guard lock(m_CallsMutex);
    int count = 0;
    for (const std::string& call : m_Calls)
        count += call.starts_with(i_Prefix) ? 1 : 0;
    return count;
}

void FakeAdSdk::ClearCalls()
{
    std::lock_guard lock(m_CallsMutex);
    m_Calls.clear();
}

bool FakeAdSdk::HasListener() const
{
    std::lock_guard lock(m_ListenerMutex);
    return m_Listener != nullptr;
}

// The lock is held for the whole callback, which is what makes SetListener wait. i_Call must
// therefore not reach SetListener, HasListener or Deliver on the same thread, as the mutex is not
// recursive. Without a listener the call is dropped.
void FakeAdSdk::Deliver(const std::function<void(Engine::IAdSdkListener&)>& i_Call)
{
    std::lock_guard lock(m_ListenerMutex);
    if (m_Listener)
        i_Call(*m_Listener);
}

void FakeAdSdk::DeliverFromThread(const std::function<void(Engine::IAdSdkListener&)>& i_Call)
{
    // Capturing i_Call by reference works because the join below keeps it alive until the worker
    // is done.
    std::thread worker([this, &i_Call] { Deliver(i_Call); });
    worker.join();
}

void FakeAdSdk::EndRewardVideo(bool i_Watched)
{
    // The id is that of the latest show of either kind, so the reward video must be the last ad
    // shown.
    const Engine::AdInfo info = Info(ShippedAdUnits::RewardVideo(), LastShowId());
    DeliverFromThread(
        [&](Engine::IAdSdkListener& i_Listener)
        {
            i_Listener.OnRewardedAdDisplayed(info);
            if (i_Watched)
                i_Listener.OnRewardedAdReceivedReward(info);
            i_Listener.OnRewardedAdHidden(info);
        });
}

Engine::AdInfo FakeAdSdk::Info(const std::string& i_AdUnitId, uint64_t i_ShowId)
{
    Engine::AdInfo info;
    info.AdUnitId = i_AdUnitId;
    info.NetworkName = "fake";
    info.ShowId = i_ShowId;
    return info;
}

void FakeAdSdk::Record(std::string i_Call)
{
    std::lock_guard lock(m_CallsMutex);
    m_Calls.push_back(std::move(i_Call));
}

void FakeAdSdk::SetListener(Engine::IAdSdkListener* i_Listener)
{
    {
        std::lock_guard lock(m_ListenerMutex);
        m_Listener = i_Listener;
    }
    // Recorded after the inner scope has released the listener's mutex, so the two locks are not
    // nested here.
    Record(i_Listener ? "SetListener" : "SetListener none");
}

void FakeAdSdk::SetSdkKey(const std::string& i_Key)
{
    Record("SetSdkKey " + i_Key);
}

void FakeAdSdk::InitializeSdk()
{
    // Only sets the flag; the listener hears of it when a test delivers OnSdkInitialized, as
    // StartAds does.
    m_Initialized = true;
    Record("InitializeSdk");
}

void FakeAdSdk::SetHasUserConsent(bool i_HasConsent)
{
    Record(std::string("SetHasUserConsent ") + (i_HasConsent ? "true" : "false"));
}

void FakeAdSdk::ShowMediationDebugger()
{
    Record("ShowMediationDebugger");
}

void FakeAdSdk::CreateBanner(const std::string& i_AdUnitId, Engine::eBannerPosition i_Position)
{
    Record("CreateBanner " + i_AdUnitId +
           (i_Position == Engine::eBannerPosition::BottomCenter ? " bottom" : " top"));
}

void FakeAdSdk::DestroyBanner(const std::string& i_AdUnitId)
{
    // One flag serves all banner units, so destroying or hiding any unit clears it.
    m_BannerShowing = false;
    Record("DestroyBanner " + i_AdUnitId);
}

void FakeAdSdk::ShowBanner(const std::string& i_AdUnitId)
{
    m_BannerShowing = true;
    Record("ShowBanner " + i_AdUnitId);
}

void FakeAdSdk::HideBanner(const std::string& i_AdUnitId)
{
    m_BannerShowing = false;
    Record("HideBanner " + i_AdUnitId);
}

void FakeAdSdk::SetBannerBackgroundColor(const std::string& i_AdUnitId, Engine::Color i_Color)
{
    Record("SetBannerBackgroundColor " + i_AdUnitId + (i_Color == Engine::Color::White() ? " white" : " other"));
}

void FakeAdSdk::SetBannerPlacement(const std::string& i_AdUnitId, const std::string& i_Placement)
{
    Record("SetBannerPlacement " + i_AdUnitId + " " + i_Placement);
}

void FakeAdSdk::LoadInterstitial(const std::string& i_AdUnitId)
{
    Record("LoadInterstitial " + i_AdUnitId);
}

void FakeAdSdk::ShowInterstitial(const std::string& i_AdUnitId, const std::string& i_Placement)
{
    // Interstitials and reward videos share this counter. The first show moves it from 1 to 2, so
    // LastShowId() gives 1; 0 means nothing has been shown yet.
    ++m_NextShowId;
    Record("ShowInterstitial " + i_AdUnitId + " " + i_Placement);
}

void FakeAdSdk::LoadRewardedAd(const std::string& i_AdUnitId)
{
    Record("LoadRewardedAd " + i_AdUnitId);
}

void FakeAdSdk::ShowRewardedAd(const std::string& i_AdUnitId, const std::string& i_Placement)
{
    ++m_NextShowId;
    Record("ShowRewardedAd " + i_AdUnitId + " " + i_Placement);
}

const std::string& ShippedAdUnits::Banner()
{
    return KestruneSDKSlim::GameSettings::Instance()->AdsMediation.BannerAdUnitId();
}

const std::string& ShippedAdUnits::Interstitial()
{
    return KestruneSDKSlim::GameSettings::Instance()->AdsMediation.InterstitialAdUnitId();
}

const std::string& ShippedAdUnits::RewardVideo()
{
    return KestruneSDKSlim::GameSettings::Instance()->AdsMediation.RewardVideoAdUnitId();
}

KestruneSDKSlim::AdsManager& StartAds(GameWorld& i_World, FakeAdSdk& i_Sdk)
{
    // The SDK is bound first so that the manager can register with it before the initialised
    // report, which would be dropped without a listener. Set i_Sdk.Configuration before calling
    // this, as the report carries it.
    Engine::BindAdSdk(&i_Sdk);
    KestruneSDKSlim::AdsManager* ads = KestruneSDKSlim::AdsManager::FindInstance();
    EXPECT_NE(ads, nullptr);
    KestruneSDKSlim::RemoteSettingsManager::FindInstance()->onFirebaseRemotConfigUpdatedCompletion(true);
    i_Sdk.DeliverFromThread([&i_Sdk](Engine::IAdSdkListener& i_Listener)
                            { i_Listener.OnSdkInitialized(i_Sdk.Configuration); });
    i_World.Frames(1);
    EXPECT_TRUE(ads->IsInit);
    return *ads;
}

void FinishRewardVideo(GameWorld& i_World, FakeAdSdk& i_Sdk, int i_Rewards, float i_Seconds)
{
    const Engine::AdInfo info = FakeAdSdk::Info(ShippedAdUnits::RewardVideo(), i_Sdk.LastShowId());
    i_Sdk.DeliverFromThread(
        [&](Engine::IAdSdkListener& i_Listener)
        {
            i_Listener.OnRewardedAdDisplayed(info);
            // Zero rewards is a video closed early; two or more repeat the report for the same
            // show id.
            for (int i = 0; i < i_Rewards; ++i)
                i_Listener.OnRewardedAdReceivedReward(info);
            i_Listener.OnRewardedAdHidden(info);
        });
    // The default 0.1 s is six frames.
    i_World.Seconds(i_Seconds);
}
