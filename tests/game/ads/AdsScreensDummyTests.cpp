#include "GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsManagerBase.h"
#include "game/ads/dummy/AdsScreensDummy.h"
#include "game/ads/mediation/IMediationNetwork.h"
#include "game/framework/config/GameConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace KestruneSDKSlim;

namespace
{
struct DummySettings
{
    bool Flag = true;
    bool DevelopmentBuild = true;
    bool ForcedInEditor = false;
};

// The dummy screens on an empty scene, woken with the given dummy-ads settings, each screen with
// its buttons. Records every change event raised.
struct DummyWorld : GameWorld
{
    explicit DummyWorld(DummySettings i_Settings = {}, bool i_LoadGameScene = false)
        : GameWorld(i_LoadGameScene)
    {
        AdsMediation::SetIsDevelopmentBuild(i_Settings.DevelopmentBuild);
        Config().AdsMediation.m_UseDummyAdsOnDevice = i_Settings.Flag;
        m_Token = AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent().Subscribe(
            [this](bool i_Value) { Changes.push_back(i_Value); });

        Engine::Scene& scene = Scenes->ActiveScene();
        Holder = &scene.CreateObject("AdsScreensDummy");
        Holder->SetActive(false);
        Screens = &Holder->AddComponent<AdsScreensDummy>();
        Screens->m_IsAdsScreensDummyEnabledEditor = i_Settings.ForcedInEditor;
        Screens->InterstitialScreen = &Screen("InterstitialScreen");
        Screens->RewardVideoScreen = &Screen("RewardVideoScreen");
        Screens->InterstitialScreenCloseButton = &Button(*Screens->InterstitialScreen, "Close");
        Screens->RewardVideoScreenCloseButton = &Button(*Screens->RewardVideoScreen, "Close");
        Screens->RewardVideoScreenFailButton = &Button(*Screens->RewardVideoScreen, "Fail");
        Holder->SetActive(true);
    }
    ~DummyWorld() { AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent().Unsubscribe(m_Token); }

    GameConfig& Config() { return *GameConfig::Instance(); }

    Engine::GameObject& Screen(const char* i_Name)
    {
        Engine::GameObject& screen = Scenes->ActiveScene().CreateObject(i_Name, Holder);
        screen.SetActive(false);
        return screen;
    }
    Engine::Button& Button(Engine::GameObject& i_Screen, const char* i_Name)
    {
        Engine::GameObject& object = Scenes->ActiveScene().CreateObject(i_Name, &i_Screen);
        object.AddComponent<Engine::Image>();
        return object.AddComponent<Engine::Button>();
    }

    // Raises both global open events, as the ads manager's records do when an ad opens, and
    // says which screens showed.
    std::vector<std::string> ShownOnOpen()
    {
        Screens->InterstitialScreen->SetActive(false);
        Screens->RewardVideoScreen->SetActive(false);
        AdsManagerBase::InterstitialEventsGlobal.OnOpened();
        AdsManagerBase::RewardVideoEventsGlobal.OnOpened();
        std::vector<std::string> shown;
        for (Engine::GameObject* screen : {Screens->InterstitialScreen, Screens->RewardVideoScreen})
            if (screen->ActiveSelf())
                shown.push_back(screen->Name());
        return shown;
    }

    Engine::GameObject* Holder = nullptr;
    AdsScreensDummy* Screens = nullptr;
    std::vector<bool> Changes;

private:
    Engine::EventToken m_Token;
};

const std::vector<std::string> k_Both{"InterstitialScreen", "RewardVideoScreen"};
const std::vector<std::string> k_None{};
} // namespace

// The screens stand in for ads only when dummy ads are active (the flag in a development build),
// or when forced on for authoring.
TEST(AdsScreensDummy, ShowsItsScreensOnOpenOnlyWhenDummyAdsAreOn)
{
    struct Case
    {
        DummySettings Settings;
        bool Registered;
    };
    const Case cases[] = {
        {{true, true, false}, true},
        {{true, false, false}, false}, // the packaged game ignores the flag
        {{false, true, false}, false},
        {{false, false, true}, true},
    };
    for (const Case& c : cases)
    {
        DummyWorld w(c.Settings);
        EXPECT_EQ(w.Screens->IsRegistered(), c.Registered);
        EXPECT_EQ(w.ShownOnOpen(), c.Registered ? k_Both : k_None);
    }
}

// Turning dummy ads off takes the screens' listeners away, so an ad opened later (even one
// requested before the change) shows no substitute; turning them on again puts back one set.
TEST(AdsScreensDummy, FollowsTheDummyAdsSwitch)
{
    const size_t before = AdsManagerBase::InterstitialEventsGlobal.OpenEvent.ListenerCount();
    DummyWorld w;
    EXPECT_EQ(AdsManagerBase::InterstitialEventsGlobal.OpenEvent.ListenerCount(), before + 1);
    InterstitialEvents requested;
    requested.InjectCallBacks(AdsManagerBase::InterstitialEventsGlobal, false);

    w.Config().AdsMediation.SetForceUseDummyAdsOnDevice(false);
    EXPECT_FALSE(w.Screens->IsRegistered());
    EXPECT_EQ(AdsManagerBase::InterstitialEventsGlobal.OpenEvent.ListenerCount(), before);
    EXPECT_EQ(w.ShownOnOpen(), k_None);
    requested.OnOpened();
    EXPECT_FALSE(w.Screens->InterstitialScreen->ActiveSelf());

    w.Config().AdsMediation.ToggleForceUseDummyAdsOnDevice();
    w.Config().AdsMediation.SetForceUseDummyAdsOnDevice(true);
    EXPECT_TRUE(w.Screens->IsRegistered());
    EXPECT_EQ(AdsManagerBase::InterstitialEventsGlobal.OpenEvent.ListenerCount(), before + 1);
    EXPECT_EQ(w.ShownOnOpen(), k_Both);
    EXPECT_EQ(w.Changes, (std::vector<bool>{false, true, true}));
}

// Destroyed, the screens leave the global records and put back the dummy-ads setting they woke
// with, announcing it.
TEST(AdsScreensDummy, DestroyedItLeavesNoListenerAndRestoresTheSetting)
{
    struct Case
    {
        DummySettings Settings;
        bool Restored;
    };
    const Case cases[] = {
        {{true, true, false}, true},
        {{true, false, false}, false}, // what was in effect, not what the file said
    };
    for (const Case& c : cases)
    {
        const size_t before = AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.ListenerCount();
        DummyWorld w(c.Settings);
        RewardVideoEvents requested;
        requested.InjectCallBacks(AdsManagerBase::RewardVideoEventsGlobal, false);
        w.Config().AdsMediation.SetForceUseDummyAdsOnDevice(!c.Restored);
        w.Changes.clear();
        w.Scenes->Destroy(*w.Holder);
        w.Loop->RunFrames(1);
        EXPECT_EQ(AdsManagerBase::RewardVideoEventsGlobal.OpenEvent.ListenerCount(), before);
        EXPECT_EQ(w.Config().AdsMediation.m_UseDummyAdsOnDevice, c.Restored);
        EXPECT_EQ(w.Changes, (std::vector<bool>{c.Restored}));
        requested.OnOpened(); // a record copied before: reaches nothing destroyed
    }
}

TEST(AdsScreensDummy, ScreensWithoutButtonsStillShow)
{
    DummyWorld w;
    w.Config().AdsMediation.SetForceUseDummyAdsOnDevice(false);
    w.Screens->InterstitialScreenCloseButton = nullptr;
    w.Screens->RewardVideoScreenFailButton = nullptr;
    w.Config().AdsMediation.SetForceUseDummyAdsOnDevice(true);
    EXPECT_EQ(w.ShownOnOpen(), k_Both);
    w.Screens->InterstitialScreen = nullptr;
    AdsManagerBase::InterstitialEventsGlobal.OnOpened();
}

namespace
{
// The network's parts as the dummy screens' buttons reach them, counting each simulation.
struct SimulatedParts : IInterstitial, IRewardVideo
{
    std::vector<std::string> Calls;

    void Initialize() override {}
    bool IsInterstitialAvailable() override { return false; }
    void ShowInterstitial(const std::shared_ptr<InterstitialEvents>&, bool) override {}
    void LoadInterstitial() override {}
    void SimulateShownSuccessAndClose() override { Calls.push_back("shown and closed"); }
    void SimulateFailedInterstitialLoad() override {}
    bool IsRewardVideoAvailable() override { return false; }
    void ShowRewardVideo(const std::shared_ptr<RewardVideoEvents>&, bool) override {}
    void SimulateFailedRewardVideoLoad() override { Calls.push_back("failed"); }
};
struct FakeNetwork : IMediationNetwork
{
    SimulatedParts InterstitialPart;
    SimulatedParts RewardVideoPart;

    bool IsInit() const override { return true; }
    void SetIsInit(bool) override {}
    void Init(std::function<void()>) override {}
    void FillMissingRefs() override {}
    void SetRefs() override {}
    bool IsInterstitialAvailable() override { return false; }
    bool IsRewardVideoAvailable() override { return false; }
    void ShowBanner(const std::shared_ptr<BannerEvents>&) override {}
    void ShowInterstitial(const std::shared_ptr<InterstitialEvents>&, bool) override {}
    void ShowRewardVideo(const std::shared_ptr<RewardVideoEvents>&, bool) override {}
    void HideBanner() override {}
    void DestroyBanner() override {}
    void LoadInterstitial() override {}
    void ShowMediationDebugger() override {}
    void OnPause(bool) override {}
    Engine::EventToken AddOnInterstitialAdReadyEvent(std::function<void()>) override { return {}; }
    void RemoveOnInterstitialAdReadyEvent(Engine::EventToken&) override {}
    Engine::EventToken AddOnInitializedCallback(std::function<void()>) override { return {}; }
    void RemoveOnInitializedCallback(Engine::EventToken&) override {}
    IBanner* Banner() override { return nullptr; }
    IInterstitial* Interstitial() override { return &InterstitialPart; }
    IRewardVideo* RewardVideo() override { return &RewardVideoPart; }
};

// Binds i_Network in the scene's ads manager; false while the scene's manager is not built on
// the framework base, which binds no network.
template <typename TManager = AdsManager> bool BindNetwork(IMediationNetwork* i_Network)
{
    if constexpr (std::is_base_of_v<AdsManagerBase, TManager>)
    {
        TManager* manager = TManager::Instance();
        if (!manager)
            return false;
        manager->IMediationNetwork = i_Network;
        return true;
    }
    else
        return false;
}
} // namespace

// Each button acts out its ad's end on the adapter the ads manager has bound.
TEST(AdsScreensDummy, ButtonsActOutTheAdOnTheBoundAdapter)
{
    DummyWorld w({}, true);
    FakeNetwork network;
    if (!BindNetwork(&network))
        GTEST_SKIP() << "the scene's ads manager binds no network";
    ASSERT_EQ(w.ShownOnOpen(), k_Both);
    w.Screens->InterstitialScreenCloseButton->Press();
    w.Screens->RewardVideoScreenCloseButton->Press();
    w.Screens->RewardVideoScreenFailButton->Press();
    EXPECT_EQ(network.InterstitialPart.Calls, (std::vector<std::string>{"shown and closed"}));
    EXPECT_EQ(network.RewardVideoPart.Calls, (std::vector<std::string>{"shown and closed", "failed"}));
    BindNetwork(nullptr);
}
