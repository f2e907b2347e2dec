/*
 * Boots complete game and loader scenes inside a simulated world and checks what a player would
 * meet at start-up: the order managers wake in, the timing of the splash screen, and the hand-over
 * from loading bar to game scene. Tests that need a changed scene pass false to the world,
 * register a builder under a name and load it themselves, so their settings are in place before
 * anything wakes. Time moves only when a test steps it by frames or seconds, which lets the checks
 * sit just before and just after an expected moment.
 */
#include "GameWorld.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdsManager.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/managers/Loader.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/managers/SplashScreenManager.h"
#include "game/framework/pool/PoolManager.h"
#include "game/framework/sound/SoundManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"
#include "game/ui/MenuManagerBase.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

namespace
{
// Filled by the probes as they wake, one entry each, so its order is the wake order. It outlives a
// single test and must be cleared before a scene is loaded.
std::vector<std::string> g_Awake;

// Wakes at a chosen priority and notes which managers woke before it.
struct WakeProbe : Engine::Component
{
    explicit WakeProbe(int i_Order) { SetExecutionOrder(i_Order); }
    void Awake() override
    {
        std::string seen = std::to_string(ExecutionOrder()) + ":";
        auto add = [&](const char* name, const Engine::Component* c) {
            // A manager that exists but hasn't woken yet is left out, just like one that can't be
            // found. Names appear in the order of the calls below, not in the order of waking.
            if (c && c->IsAwake())
                seen += std::string(" ") + name;
        };
        Engine::SceneManager& scenes = GetSceneManager();
        add("Storage", scenes.FindObjectOfType<StorageManager>());
        add("Analytics", scenes.FindObjectOfType<AnalyticsManager>());
        add("Pool", scenes.FindObjectOfType<PoolManager>());
        add("Ads", scenes.FindObjectOfType<AdsManager>());
        add("Input", scenes.FindObjectOfType<InputManager>());
        add("Game", scenes.FindObjectOfType<GameManager>());
        add("Menu", scenes.FindObjectOfType<MenuManagerBase>());
        add("Sound", scenes.FindObjectOfType<SoundManager>());
        g_Awake.push_back(seen);
    }
};
} // namespace

TEST(StartUp, ManagersWakeInTheirPriorityOrder)
{
    g_Awake.clear();
    GameWorld world(false);
    world.Scenes->RegisterScene("Probed", [](Engine::Scene& i_Scene) {
        StillStanding::AssembleGameScene(i_Scene);
        // The probes are created after every manager, yet the one at -301 must report first, so
        // priority decides and not creation order. The values fall between managers: Ads is
        // missing at -82 and present at -78, so it woke between those two.
        for (int order : {-301, -250, -82, -78, -72, -68, -55, 0})
            i_Scene.CreateObject("probe").AddComponent<WakeProbe>(order);
    });
    world.Scenes->LoadScene("Probed");
    // Analytics and Pool both appear first at -82, so their order relative to each other is not
    // pinned down here.
    const std::vector<std::string> expected = {
        "-301:",
        "-250: Storage",
        "-82: Storage Analytics Pool",
        "-78: Storage Analytics Pool Ads",
        "-72: Storage Analytics Pool Ads Input",
        "-68: Storage Analytics Pool Ads Input Game",
        "-55: Storage Analytics Pool Ads Input Game Menu",
        "0: Storage Analytics Pool Ads Input Game Menu Sound",
    };
    EXPECT_EQ(g_Awake, expected);
}

TEST(Splash, FadesLogoThenBackgroundAndFinishesHalfwayThroughTheBackground)
{
    GameWorld world;
    SplashScreenManager* splash = Managers::Instance()->SplashScreen;
    ASSERT_NE(splash, nullptr);
    int started = 0, finished = 0;
    splash->OnSplashScreenShownStart = [&] { ++started; };
    splash->OnSplashScreenShownFinished = [&] { ++finished; };
    EXPECT_FALSE(splash->IsFinished);
    // 1 s delay + 1.75 s logo + 0 s + half of 1.25 s = 3.375 s.
    world.Seconds(3.3f);
    EXPECT_FALSE(splash->IsFinished);
    EXPECT_EQ(started, 1);
    // This brings the clock to 3.45 s, just past the 3.375 s mark. The flag turns true while the
    // background is still fading, whereas the callback and the hiding of the canvas come later.
    // The whole sequence lasts 4 s, which the next full second passes.
    world.Seconds(0.15f);
    EXPECT_TRUE(splash->IsFinished);
    EXPECT_EQ(finished, 0);
    Engine::GameObject* canvas = splash->GetGameObject().FindDescendant("SplashCanvas");
    EXPECT_TRUE(canvas->ActiveSelf());
    world.Seconds(1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(canvas->ActiveSelf());
}

TEST(Splash, AGameResetKillsItAndItStillEnds)
{
    GameWorld world;
    // Ten frames at 60 a second is about 0.17 s, so the reset lands inside the opening delay.
    world.Frames(10);
    SplashScreenManager* splash = Managers::Instance()->SplashScreen;
    int finished = 0;
    splash->OnSplashScreenShownFinished = [&] { ++finished; };
    // No frame is stepped after this call, so the reset itself must raise the callback, exactly
    // once, and hide the canvas.
    GameManager::Instance()->ResetGame();
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(splash->IsFinished);
    EXPECT_FALSE(splash->GetGameObject().FindDescendant("SplashCanvas")->ActiveSelf());
}

TEST(Splash, SwitchedOffItNeverShows)
{
    GameWorld world(false);
    world.Scenes->RegisterScene("NoSplash", [](Engine::Scene& i_Scene) {
        StillStanding::AssembleGameScene(i_Scene);
        // The flag has to be set in the builder, because the checks follow the load directly with
        // no frame in between.
        i_Scene.Find("SplashScreen")->GetComponent<SplashScreenManager>()->ShowSplash = false;
    });
    world.Scenes->LoadScene("NoSplash");
    SplashScreenManager* splash = SplashScreenManager::Instance();
    EXPECT_TRUE(splash->IsFinished);
    EXPECT_FALSE(splash->GetGameObject().FindDescendant("SplashCanvas")->ActiveSelf());
}

TEST(Loader, TheBarHoldsThenFillsAndTheGameSceneFollows)
{
    struct Case
    {
        const char* Name;
        int FramesToLoad;
        float ExpectedHold; // where the bar waits for the switch
    };
    // The bar gains 0.01 a frame: 90 frames to 0.9. A quick load stops it early.
    const Case cases[] = {{"load first: the bar stops where it stands", 20, 0.21f},
                          {"bar first: it waits at 0.9 for the load", 150, 0.9f}};
    for (const Case& c : cases)
    {
        GameWorld world(false);
        world.Scenes->RegisterScene("Boot", [&c](Engine::Scene& i_Scene) {
            StillStanding::AssembleLoaderScene(i_Scene);
            i_Scene.Find("Loader")->GetComponent<Loader>()->FramesToLoad = c.FramesToLoad;
        });
        world.Scenes->LoadScene("Boot");
        Engine::Slider* bar = world.Scenes->ActiveScene().Find("ProgressBar")->GetComponent<Engine::Slider>();
        Loader* loader = world.Scenes->ActiveScene().Find("Loader")->GetComponent<Loader>();
        int frames = 0;
        // The cap of 400 frames stops a loader that never gets there from hanging the test; the
        // slower case needs about 150.
        while (!loader->IsInitStop() && frames < 400)
        {
            world.Frames(1);
            ++frames;
        }
        ASSERT_TRUE(loader->IsInitStop()) << c.Name;
        const float held = bar->Value();
        // The tolerance is just over one frame's gain of 0.01, so stopping a frame earlier or
        // later still passes.
        EXPECT_NEAR(held, c.ExpectedHold, 0.011f) << c.Name;
        world.Seconds(1.9f);
        EXPECT_FLOAT_EQ(bar->Value(), held) << c.Name;
        EXPECT_EQ(world.Scenes->ActiveScene().Name(), "Boot") << c.Name;
        // The bar fills at 2 s; the frames after it let the game scene in and drop the loader's.
        Engine::Handle<Engine::Slider> barHandle(bar);
        int untilFull = 0;
        while (bar->Value() < 1.0f && untilFull++ < 30)
            world.Frames(1);
        EXPECT_EQ(bar->Value(), 1.0f) << c.Name;
        // Frames counted up to the switch, divided by 60, give the time at which the hold began.
        // Subtracting that from the game clock leaves the length of the hold, and this works only
        // if the clock starts at zero for each world.
        EXPECT_NEAR(Engine::Time::GameTime() - (frames / 60.0), 2.0, 0.05) << c.Name;
        world.Frames(3);
        EXPECT_FALSE(barHandle) << c.Name;
        EXPECT_EQ(world.Scenes->ActiveScene().Name(), StillStanding::k_GameSceneName) << c.Name;
        EXPECT_NE(StorageManager::Instance(), nullptr) << c.Name;
    }
}
