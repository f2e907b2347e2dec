#pragma once

#include "FakeAdSdk.h"
#include "GameWorld.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"

#include <string>

// Outlives the world, whose ads adapter lets go of it when the scene goes.
struct AdsSdkHolder
{
    FakeAdSdk Sdk;
};

// The real game scene, one frame in, with the scriptable ad SDK bound and the ads manager ready.
struct AdsTestWorld : AdsSdkHolder, GameWorld
{
    explicit AdsTestWorld(bool i_Start = true)
    {
        Frames(1);
        Storage = KestruneSDKSlim::StorageManager::Instance();
        if (i_Start)
            Ads = &StartAds(*this, Sdk);
        else
            Ads = KestruneSDKSlim::AdsManager::FindInstance();
        // The scene's count-down before an interstitial has tests of its own; here an interstitial
        // shows when asked.
        if (Ads)
            Ads->InterstitialPreview = nullptr;
        // Pacing sees the level number analytics reports; these tests count it from zero, so a
        // reported level is the stored one plus one.
        if (auto* analytics = KestruneSDKSlim::AnalyticsManager::FindInstance())
            analytics->IsCurrentLevelZeroBased = true;
    }

    // Remote values are stored, as a fetch would leave them, and read at each use.
    static void SetRemote(const char* i_Key, int i_Value) { Engine::Prefs::SetInt(i_Key, i_Value); }

    // What a reward video's show i_ShowId reports, from the network's thread.
    void DeliverRewarded(const std::function<void(Engine::IAdSdkListener&, const Engine::AdInfo&)>& i_Report,
                         uint64_t i_ShowId)
    {
        const Engine::AdInfo info = FakeAdSdk::Info(ShippedAdUnits::RewardVideo(), i_ShowId);
        Sdk.DeliverFromThread([&](Engine::IAdSdkListener& i_Listener) { i_Report(i_Listener, info); });
    }
    void DeliverInterstitial(const std::function<void(Engine::IAdSdkListener&, const Engine::AdInfo&)>& i_Report,
                             uint64_t i_ShowId)
    {
        const Engine::AdInfo info = FakeAdSdk::Info(ShippedAdUnits::Interstitial(), i_ShowId);
        Sdk.DeliverFromThread([&](Engine::IAdSdkListener& i_Listener) { i_Report(i_Listener, info); });
    }

    int InterstitialsShown() const { return Sdk.Count("ShowInterstitial "); }

    KestruneSDKSlim::AdsManager* Ads = nullptr;
    KestruneSDKSlim::StorageManager* Storage = nullptr;
};
