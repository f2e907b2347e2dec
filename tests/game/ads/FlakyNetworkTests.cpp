// The real simulated network with the shipped "flaky" profile (partial fill, display failures,
// duplicated and late reports, early closes) under the real adapters and ads manager: whatever the
// network does, each reward-video request pays exactly when the network granted its show's reward,
// never twice and never into another request, and the stored count of watched videos agrees.
#include "GameWorld.h"
#include "engine/ads/AdSdkBinding.h"
#include "engine/ads/SimulatedAdSdk.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/ads/network/AdNetworkProfilesLoader.h"
#include "game/framework/config/ConfigLoader.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace
{
using KestruneSDKSlim::AdsManager;
using KestruneSDKSlim::eRewardVideoCallResult;

// Sits between the adapters and the network and keeps what the network truly did with each
// reward-video show: whether its reward came while it still counted (before its hidden report,
// or within the adapter's grace after it). Reports pass through unchanged, on the network's thread.
class RewardTruthSpy final : public Engine::IAdSdk, public Engine::IAdSdkListener
{
public:
    explicit RewardTruthSpy(Engine::SimulatedAdSdk& i_Sdk) : m_Sdk(&i_Sdk) {}

    // Show ids in the order the shows were first reported, and whether each one earned its reward.
    std::vector<std::pair<uint64_t, bool>> Shows() const
    {
        std::lock_guard lock(m_Mutex);
        std::vector<std::pair<uint64_t, bool>> shows;
        for (const auto& [id, show] : m_Shows)
            shows.emplace_back(id, show.RewardAt >= 0.0 && (show.HiddenAt < 0.0 || show.RewardAt <= show.HiddenAt + 0.05));
        return shows;
    }

    void SetListener(Engine::IAdSdkListener* i_Listener) override
    {
        m_Listener = i_Listener;
        m_Sdk->SetListener(i_Listener ? this : nullptr);
    }
    void SetSdkKey(const std::string& i_Key) override { m_Sdk->SetSdkKey(i_Key); }
    void InitializeSdk() override { m_Sdk->InitializeSdk(); }
    bool IsInitialized() const override { return m_Sdk->IsInitialized(); }
    void SetHasUserConsent(bool i_HasConsent) override { m_Sdk->SetHasUserConsent(i_HasConsent); }
    void ShowMediationDebugger() override { m_Sdk->ShowMediationDebugger(); }
    void CreateBanner(const std::string& i_Unit, Engine::eBannerPosition i_Position) override
    {
        m_Sdk->CreateBanner(i_Unit, i_Position);
    }
    void DestroyBanner(const std::string& i_Unit) override { m_Sdk->DestroyBanner(i_Unit); }
    void ShowBanner(const std::string& i_Unit) override { m_Sdk->ShowBanner(i_Unit); }
    void HideBanner(const std::string& i_Unit) override { m_Sdk->HideBanner(i_Unit); }
    void SetBannerBackgroundColor(const std::string& i_Unit, Engine::Color i_Color) override
    {
        m_Sdk->SetBannerBackgroundColor(i_Unit, i_Color);
    }
    void SetBannerPlacement(const std::string& i_Unit, const std::string& i_Placement) override
    {
        m_Sdk->SetBannerPlacement(i_Unit, i_Placement);
    }
    bool IsBannerShowing() const override { return m_Sdk->IsBannerShowing(); }
    void LoadInterstitial(const std::string& i_Unit) override { m_Sdk->LoadInterstitial(i_Unit); }
    bool IsInterstitialReady(const std::string& i_Unit) const override { return m_Sdk->IsInterstitialReady(i_Unit); }
    void ShowInterstitial(const std::string& i_Unit, const std::string& i_Placement) override
    {
        m_Sdk->ShowInterstitial(i_Unit, i_Placement);
    }
    void LoadRewardedAd(const std::string& i_Unit) override { m_Sdk->LoadRewardedAd(i_Unit); }
    bool IsRewardedAdReady(const std::string& i_Unit) const override { return m_Sdk->IsRewardedAdReady(i_Unit); }
    void ShowRewardedAd(const std::string& i_Unit, const std::string& i_Placement) override
    {
        m_Sdk->ShowRewardedAd(i_Unit, i_Placement);
    }
    std::optional<Engine::FullScreenAdState> FullScreenAd() const override { return m_Sdk->FullScreenAd(); }
    void CloseFullScreenAd() override { m_Sdk->CloseFullScreenAd(); }

    void OnSdkInitialized(const Engine::AdSdkConfiguration& i_Configuration) override
    {
        m_Listener->OnSdkInitialized(i_Configuration);
    }
    void OnBannerLoadFailed(const std::string& i_Unit, int i_Code) override { m_Listener->OnBannerLoadFailed(i_Unit, i_Code); }
    void OnInterstitialLoaded(const Engine::AdInfo& i_Info) override { m_Listener->OnInterstitialLoaded(i_Info); }
    void OnInterstitialLoadFailed(const std::string& i_Unit, int i_Code) override
    {
        m_Listener->OnInterstitialLoadFailed(i_Unit, i_Code);
    }
    void OnInterstitialDisplayFailed(const Engine::AdInfo& i_Info, int i_Code) override
    {
        m_Listener->OnInterstitialDisplayFailed(i_Info, i_Code);
    }
    void OnInterstitialDisplayed(const Engine::AdInfo& i_Info) override { m_Listener->OnInterstitialDisplayed(i_Info); }
    void OnInterstitialHidden(const Engine::AdInfo& i_Info) override { m_Listener->OnInterstitialHidden(i_Info); }
    void OnRewardedAdLoaded(const Engine::AdInfo& i_Info) override { m_Listener->OnRewardedAdLoaded(i_Info); }
    void OnRewardedAdLoadFailed(const std::string& i_Unit, int i_Code) override
    {
        m_Listener->OnRewardedAdLoadFailed(i_Unit, i_Code);
    }
    void OnRewardedAdDisplayFailed(const Engine::AdInfo& i_Info, int i_Code) override
    {
        Record(i_Info, nullptr);
        m_Listener->OnRewardedAdDisplayFailed(i_Info, i_Code);
    }
    void OnRewardedAdDisplayed(const Engine::AdInfo& i_Info) override
    {
        Record(i_Info, nullptr);
        m_Listener->OnRewardedAdDisplayed(i_Info);
    }
    void OnRewardedAdClicked(const Engine::AdInfo& i_Info) override { m_Listener->OnRewardedAdClicked(i_Info); }
    void OnRewardedAdHidden(const Engine::AdInfo& i_Info) override
    {
        Record(i_Info, &Show::HiddenAt);
        m_Listener->OnRewardedAdHidden(i_Info);
    }
    void OnRewardedAdReceivedReward(const Engine::AdInfo& i_Info) override
    {
        Record(i_Info, &Show::RewardAt);
        m_Listener->OnRewardedAdReceivedReward(i_Info);
    }

private:
    struct Show
    {
        double RewardAt = -1.0;
        double HiddenAt = -1.0;
    };

    // The first report of each kind counts; duplicates come later.
    void Record(const Engine::AdInfo& i_Info, double Show::*i_When)
    {
        std::lock_guard lock(m_Mutex);
        Show& show = m_Shows[i_Info.ShowId];
        if (i_When && show.*i_When < 0.0)
            show.*i_When = m_Sdk->Now();
    }

    Engine::SimulatedAdSdk* m_Sdk;
    Engine::IAdSdkListener* m_Listener = nullptr;
    mutable std::mutex m_Mutex;
    std::map<uint64_t, Show> m_Shows;
};

struct FlakyWorld
{
    explicit FlakyWorld(uint64_t i_Seed)
    {
        auto profile =
            KestruneSDKSlim::LoadAdNetworkProfile(std::filesystem::path(KS_ASSETS_DIR) / "config", "flaky");
        EXPECT_TRUE(profile.IsOk()) << profile.Error();
        Engine::SimulatedAdSdkSettings settings;
        settings.Profile = profile.Value();
        settings.Seed = i_Seed;
        Sdk = std::make_unique<Engine::SimulatedAdSdk>(settings);
        Spy = std::make_unique<RewardTruthSpy>(*Sdk);
        World = std::make_unique<GameWorld>();
        World->Frames(1);
        Engine::BindAdSdk(Spy.get());
        KestruneSDKSlim::RemoteSettingsManager::FindInstance()->onFirebaseRemotConfigUpdatedCompletion(true);
        Ads = AdsManager::FindInstance();
    }
    ~FlakyWorld()
    {
        // The adapters let go of the network when the scene goes; the network goes after them.
        World.reset();
        Engine::BindAdSdk(nullptr);
    }

    // One frame of the game with the network's clock kept beside it, as the program's host does.
    void Frame()
    {
        World->Frames(1);
        Sdk->AdvanceTo(Engine::Time::UnscaledTime());
    }

    std::unique_ptr<Engine::SimulatedAdSdk> Sdk;
    std::unique_ptr<RewardTruthSpy> Spy;
    std::unique_ptr<GameWorld> World;
    AdsManager* Ads = nullptr;
};

struct Outcome
{
    int Paid = 0;
    int Unpaid = 0;
};
} // namespace

TEST(FlakyNetwork, EachRewardVideoRequestEndsOnceAndOnlyWatchedOnesPay)
{
    for (uint64_t seed : {3u, 11u})
    {
        FlakyWorld w(seed);
        ASSERT_NE(w.Ads, nullptr);
        std::vector<Outcome> outcomes;
        int requests = 0;
        // Requests follow one another as soon as a video is loaded, so late reports of one show
        // arrive while the next is on screen.
        for (int frame = 0; frame < 60 * 240 && requests < 30; ++frame)
        {
            w.Frame();
            if (!w.Ads->IsInit || !w.Ads->IsRewardVideoLoaded() || w.Sdk->FullScreenAd())
                continue;
            outcomes.emplace_back();
            const size_t index = outcomes.size() - 1;
            const eRewardVideoCallResult result = w.Ads->ShowRewardVideo(
                [&outcomes, index] { ++outcomes[index].Paid; }, [&outcomes, index] { ++outcomes[index].Unpaid; },
                "LevelCompleted_ClaimRV");
            ASSERT_EQ(result, eRewardVideoCallResult::Success);
            ++requests;
        }
        // Let every late report of the last shows come in.
        for (int frame = 0; frame < 60 * 10; ++frame)
            w.Frame();

        ASSERT_GE(requests, 10) << "seed " << seed << ": the network filled too few videos";
        // The network numbers its shows in request order.
        const std::vector<std::pair<uint64_t, bool>> shows = w.Spy->Shows();
        ASSERT_EQ(shows.size(), outcomes.size()) << "seed " << seed;
        int paid = 0;
        int unpaid = 0;
        for (size_t i = 0; i < outcomes.size(); ++i)
        {
            EXPECT_LE(outcomes[i].Paid + outcomes[i].Unpaid, 1) << "seed " << seed << ", request " << i;
            EXPECT_EQ(outcomes[i].Paid, shows[i].second ? 1 : 0)
                << "seed " << seed << ", request " << i << " (show " << shows[i].first << ")";
            paid += outcomes[i].Paid;
            unpaid += outcomes[i].Unpaid;
        }
        EXPECT_GT(paid, 0) << "seed " << seed;
        EXPECT_GT(unpaid, 0) << "seed " << seed << ": the profile's early closes never came";
        EXPECT_EQ(Engine::Prefs::GetInt("TotalVideosWatched", 0), paid) << "seed " << seed;
    }
}
