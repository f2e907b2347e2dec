// The program's ad network: the --ads choice, and the game standing still behind a full-screen ad
// as it does behind a window without focus.
#include "ProgramRunner.h"
#include "app/Runtime.h"
#include "engine/ads/AdSdkBinding.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "game/scene/GameSceneAssembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;

TEST(AdNetworkProgram, AnUnknownProfileStopsWithExitCodeTwoAndTheKnownOnes)
{
    TempFolder data("data");
    const ProgramResult run = RunProgram(
        {"--headless", "--frames", "10", "--ads", "nosuch", "--data-dir", data.Path().string()}, {}, 60s);
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(std::count(run.Stderr.begin(), run.Stderr.end(), '\n'), 1) << run.Stderr;
    EXPECT_NE(run.Stderr.find("'nosuch' (known: always, flaky, none)"), std::string::npos) << run.Stderr;
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "prefs.db")) << "a bad choice stops before any write";

    const ProgramResult flaky = RunProgram(
        {"--headless", "--frames", "10", "--ads", "flaky", "--data-dir", data.Path().string()}, {}, 60s);
    EXPECT_EQ(flaky.ExitCode, 0) << flaky.Stderr;
    EXPECT_NE(RunProgram({"--help"}).Stdout.find("--ads PROFILE"), std::string::npos);
}

class PauseProbe : public Engine::Component
{
public:
    std::vector<bool> Pauses;

protected:
    void OnApplicationPause(bool i_Paused) override { Pauses.push_back(i_Paused); }
};

TEST(AdNetworkProgram, TheGameStandsStillWhileAnAdCoversItOrTheWindowHasNoFocus)
{
    TempFolder data("data");
    StillStanding::LaunchOptions options;
    options.Headless = true;
    options.DataDir = data.Path();
    StillStanding::Runtime runtime;
    ASSERT_EQ(runtime.Start(options), 0);
    runtime.Scenes().LoadScene(StillStanding::k_GameSceneName);
    Engine::IAdSdk* sdk = Engine::BoundAdSdk();
    ASSERT_NE(sdk, nullptr) << "bound before the game scene wakes";
    PauseProbe& probe = runtime.Scenes().ActiveScene().CreateObject("Pause Probe").AddComponent<PauseProbe>();

    constexpr float k_Frame = 1.0f / 60.0f;
    // Runs i_Frames frames; returns how many of them ticked the game.
    const auto run = [&](int i_Frames, bool i_HasFocus)
    {
        const uint64_t before = Engine::Time::FrameCount();
        for (int i = 0; i < i_Frames; ++i)
        {
            const bool ticked = runtime.Frame(k_Frame, i_HasFocus);
            EXPECT_EQ(ticked, !runtime.IsSuspended());
        }
        return static_cast<int>(Engine::Time::FrameCount() - before);
    };
    sdk->InitializeSdk();
    ASSERT_EQ(run(60, true), 60);
    sdk->LoadInterstitial("e2e");
    ASSERT_EQ(run(60, true), 60);
    ASSERT_TRUE(sdk->IsInterstitialReady("e2e")) << "the network runs on the host's frames";

    sdk->ShowInterstitial("e2e", "None");
    EXPECT_EQ(run(60, true), 0);
    // Focus lost and found behind the ad: the game stays paused, and hears nothing new.
    EXPECT_EQ(run(30, false), 0);
    EXPECT_EQ(run(30, true), 0);
    EXPECT_EQ(probe.Pauses, std::vector<bool>{true});
    // The always profile's interstitial closes itself after 3 s of the host's frames.
    const int ticked = run(90, true);
    EXPECT_GE(ticked, 29);
    EXPECT_LE(ticked, 31);
    EXPECT_FALSE(sdk->FullScreenAd());

    EXPECT_EQ(run(10, false), 0);
    EXPECT_EQ(run(10, true), 10);
    EXPECT_EQ(probe.Pauses, (std::vector<bool>{true, false, true, false}));
}
} // namespace
