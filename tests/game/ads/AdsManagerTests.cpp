/*
 * Runs the ads manager against a recording ad network and checks what it asks of the network, what
 * it answers and whom it tells. A test sets the remote switches and the network's readiness, makes
 * a request, then plays the network's part by delivering reports for that request's show id; the
 * frames run afterwards bring them to the game. Outcomes are read from the recorded network calls,
 * the strings pushed by callbacks and the counters in storage. The global event records are static
 * and shared between tests, so a listener added to one has to be removed before its test ends.
 */
#include "AdsTestWorld.h"
#include "LogCapture.h"
#include "RaiseCheck.h"
#include "engine/ads/AdSdkBinding.h"
#include "engine/core/Log.h"
#include "game/ads/IInterstitialPreview.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/config/GameSettings.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace KestruneSDKSlim;

// Checked while compiling: game code may subscribe to these events, but must not be able to raise
// them from outside the manager.
static_assert(!Raisable<decltype(AdsManagerBase::OnRewardVideoAvailabilityChange()), bool>);
static_assert(!Raisable<decltype(AdsManagerBase::OnAdsMediationInitialized())>);
static_assert(!Raisable<decltype(AdsManagerBase::OnBannerShown())>);

namespace
{
using Log = std::vector<std::string>;

// Runs the frames that bring a queued report to the game.
void Deliveries(GameWorld& i_World)
{
    i_World.Frames(1);
}
} // namespace

TEST(AdsManager, ShowRewardVideoAnswersWhyItCannotPlay)
{
    struct Case
    {
        const char* Name;
        bool Started;
        int AdsEnabled;
        int RewardVideosEnabled;
        bool Loaded;
        eRewardVideoCallResult Result;
        const char* LogLine; // empty: none
    };
    // Each refused row closes one gate and leaves the others open, so the answer can come from
    // that gate alone. The first three have a video loaded, which shows that readiness does not
    // override a closed gate.
    const Case cases[] = {
        {"network not ready", false, 1, 1, true, eRewardVideoCallResult::AdsMediationNotInitialized, ""},
        {"ads off, videos on", true, 0, 1, true, eRewardVideoCallResult::AdsMediationIsDisabledByRemoteSettings,
         "error AdsManager : ShowRewardVideo() Ads Mediation is disabled by RemoteSettings"},
        {"videos off", true, 1, 0, true, eRewardVideoCallResult::RewardVideoIsDisabledByRemoteSettings,
         "error AdsManager : ShowRewardVideo() RewardVideo is disabled by RemoteSettings"},
        {"nothing loaded", true, 1, 1, false, eRewardVideoCallResult::RewardVideoIsNotAvailable, ""},
        {"loaded", true, 1, 1, true, eRewardVideoCallResult::Success, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        AdsTestWorld w(c.Started);
        AdsTestWorld::SetRemote("IsAdsEnabled", c.AdsEnabled);
        AdsTestWorld::SetRemote("IsRewardVideosEnabled", c.RewardVideosEnabled);
        w.Sdk.RewardedReady = c.Loaded;
        // Starting the network may already have loaded a video, so the count before the request is
        // the baseline for the check below.
        const int loads = w.Sdk.Count("LoadRewardedAd");
        Engine::Debug::SetLogEnabled(true);
        ::Testing::LogCapture capture;
        Log heard;
        const eRewardVideoCallResult result = w.Ads->ShowRewardVideo(
            [&](const std::string& i_Placement) { heard.push_back("success " + i_Placement); },
            "LevelCompleted_ClaimRV", [&](const std::string& i_Placement) { heard.push_back("open " + i_Placement); },
            [&](const std::string&, bool) { heard.push_back("close"); }, {});
        // Waiting gives a late callback or load the time to turn up, without which the checks that
        // nothing happened would prove little.
        w.Seconds(0.2f);
        EXPECT_EQ(result, c.Result);
        const bool played = c.Result == eRewardVideoCallResult::Success;
        EXPECT_EQ(w.Sdk.Count("ShowRewardedAd " + ShippedAdUnits::RewardVideo() + " LevelCompleted_ClaimRV"),
                  played ? 1 : 0);
        // Only the remote gates and readiness come before the record is prepared.
        const bool prepared = c.Result == eRewardVideoCallResult::Success ||
                              c.Result == eRewardVideoCallResult::RewardVideoIsNotAvailable;
        EXPECT_EQ(w.Ads->RewardVideoRecord().PlacementId, prepared ? "LevelCompleted_ClaimRV" : "None");
        // This holds for the successful row too: the network has recorded the show but reported
        // nothing, and a reward video's open callback waits for that report. The message is built
        // only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(heard.empty()) << heard.front();
        EXPECT_EQ(w.Sdk.Count("LoadRewardedAd"), loads) << "a request never asks for a load";
        const std::vector<std::string> lines = capture.Lines();
        const bool logged = std::find(lines.begin(), lines.end(), c.LogLine) != lines.end();
        EXPECT_EQ(logged, *c.LogLine != '\0');
    }
}

TEST(AdsManager, OnlyAVideoWatchedToItsRewardCountsAndSkipsTheNextInterstitialDecision)
{
    for (const bool watched : {true, false})
    {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        AdsTestWorld w;
        AdsTestWorld::SetRemote("IsInterstitialEnabled", 1);
        AdsTestWorld::SetRemote("InterstitialLevelCompleteCounter", 1);
        w.Sdk.RewardedReady = true;
        w.Sdk.InterstitialReady = true;
        // A running cool-down of 20 makes the two outcomes differ: a watched video overwrites it
        // with 0, an abandoned one leaves 20.
        w.Storage->InterstitialCoolDownCounter = 20;
        Log heard;
        // This form takes two callbacks without arguments, and exactly one of them runs per video:
        // success if the reward was reported, fail if the ad was hidden without it.
        ASSERT_EQ(w.Ads->ShowRewardVideo([&] { heard.push_back("success"); }, [&] { heard.push_back("fail"); },
                                         "LevelCompleted_ClaimRV"),
                  eRewardVideoCallResult::Success);
        w.DeliverRewarded(
            [&](Engine::IAdSdkListener& i_Sdk, const Engine::AdInfo& i_Info)
            {
                i_Sdk.OnRewardedAdDisplayed(i_Info);
                if (watched)
                    i_Sdk.OnRewardedAdReceivedReward(i_Info);
                i_Sdk.OnRewardedAdHidden(i_Info);
            },
            w.Sdk.LastShowId());
        w.Seconds(0.2f);
        EXPECT_EQ(heard, Log{watched ? "success" : "fail"});
        EXPECT_EQ(w.Storage->TotalVideosWatched(), watched ? 1 : 0);
        // The reward video's cool-down (0 here) replaces a running one; an abandoned video leaves it.
        EXPECT_EQ(w.Storage->InterstitialCoolDownCounter, watched ? 0 : 20);
        EXPECT_EQ(w.Ads->IsRewardVideoShownOnThisLevel(), watched);

        // A level was won, and the next two load.
        w.Storage->InterstitialCoolDownCounter = 0;
        // One win meets the counter of 1 and the cool-down is cleared, so an interstitial is due
        // at the next level load. Only the watched video can still hold it back.
        w.Storage->SetGameWonSessionAttempts(1);
        w.Ads->LevelCompleted();
        w.Ads->LevelLoaded();
        // A watched video uses up one decision and no more: the totals after the two loads are 0
        // and 1, against 1 and 2 when the video was abandoned.
        EXPECT_EQ(w.InterstitialsShown(), watched ? 0 : 1);
        w.Ads->LevelLoaded();
        EXPECT_EQ(w.InterstitialsShown(), watched ? 1 : 2) << "the load after decides as usual";
    }
}

TEST(AdsManager, ALevelLoadHandsTheLevelThatEndedToPacing)
{
    struct Case
    {
        const char* Name;
        bool Won;
        int MinLevel; // reported levels: stored + 1
        int Shown;
    };
    // The run starts at stored level 1; winning it moves on to 2, which pacing must not see.
    const Case cases[] = {
        {"won level 1, reported 2", true, 2, 1},
        {"won level 1 is not level 2", true, 3, 0},
        {"lost level 1", false, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        AdsTestWorld w;
        EXPECT_EQ(w.InterstitialsShown(), 0) << "the run's first level load makes no decision";
        AdsTestWorld::SetRemote("IsInterstitialEnabled", 1);
        // With both counters at 1, a single win or a single loss is enough, which leaves the
        // minimum level as the deciding condition.
        AdsTestWorld::SetRemote("InterstitialLevelCompleteCounter", 1);
        AdsTestWorld::SetRemote("InterstitialLevelFailedCounter", 1);
        // Stored level 1 is reported as 2, so a minimum of 2 lets the ad through and 3 stops it.
        // Had pacing seen the level after the win, stored 2 would be reported as 3 and the second
        // row would wrongly show an ad.
        AdsTestWorld::SetRemote("InterstitialMinLevel", c.MinLevel);
        w.Sdk.InterstitialReady = true;
        GameManager* game = GameManager::Instance();
        game->StartGame();
        if (c.Won)
            game->LevelCompleted();
        else
            game->GameOver(true);
        EXPECT_EQ(w.InterstitialsShown(), 0) << "not on the end screen";
        // Resetting loads the next level, and that load is where the decision about the level just
        // ended is made.
        game->ResetGame();
        EXPECT_EQ(w.InterstitialsShown(), c.Shown);
        EXPECT_EQ(w.Storage->CurrentLevel(), c.Won ? 2 : 1);
    }
}

TEST(AdsManager, RequestRecordsCarryTheGlobalListenersFirstAndKeepAnEarlierPlacement)
{
    AdsTestWorld w;
    AdsTestWorld::SetRemote("IsBannerEnabled", 1);
    AdsTestWorld::SetRemote("IsInterstitialEnabled", 1);
    Log heard;
    Engine::EventToken global = AdsManagerBase::BannerEventsGlobal.ShownEvent.Add(
        [&](const std::string& i_Placement) { heard.push_back("global " + i_Placement); });
    w.Ads->ShowBanner([&](const std::string& i_Placement) { heard.push_back("first " + i_Placement); },
                      "LevelCompleted_ClaimRV");
    // "None" does not clear the placement left by the first request, so this one still reports
    // LevelCompleted_ClaimRV. Its callback replaces the first one, while the global listener is
    // heard before it each time.
    w.Ads->ShowBanner([&](const std::string& i_Placement) { heard.push_back("second " + i_Placement); }, "None");
    AdsManagerBase::BannerEventsGlobal.ShownEvent.Remove(global);
    // No frame has run since the requests, so the banner callbacks must have been called from
    // within ShowBanner itself.
    EXPECT_EQ(heard, (Log{"global LevelCompleted_ClaimRV", "first LevelCompleted_ClaimRV",
                          "global LevelCompleted_ClaimRV", "second LevelCompleted_ClaimRV"}));

    // A global listener that joins after a request hears only later requests; a request's own
    // callback hears only its request.
    heard.clear();
    w.Sdk.InterstitialReady = true;
    w.Ads->ShowInterstitial([&](const std::string&) { heard.push_back("first shown"); });
    // The id is kept because the reports for this show are delivered after the late listener has
    // joined, and they must still be matched to the first request.
    const uint64_t firstShow = w.Sdk.LastShowId();
    Engine::EventToken late = AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Add(
        [&](const std::string&) { heard.push_back("late global"); });
    w.DeliverInterstitial([](Engine::IAdSdkListener& i_Sdk, const Engine::AdInfo& i_Info)
                          { i_Sdk.OnInterstitialDisplayed(i_Info); },
                          firstShow);
    Deliveries(w);
    // Hiding the first ad finishes its show before the second is asked for.
    w.DeliverInterstitial([](Engine::IAdSdkListener& i_Sdk, const Engine::AdInfo& i_Info)
                          { i_Sdk.OnInterstitialHidden(i_Info); },
                          firstShow);
    Deliveries(w);
    w.Ads->ShowInterstitial([&](const std::string&) { heard.push_back("second shown"); });
    w.DeliverInterstitial([](Engine::IAdSdkListener& i_Sdk, const Engine::AdInfo& i_Info)
                          { i_Sdk.OnInterstitialDisplayed(i_Info); },
                          w.Sdk.LastShowId());
    Deliveries(w);
    AdsManagerBase::InterstitialEventsGlobal.ShownEvent.Remove(late);
    // The late listener is missing from the first show although it had joined before the display
    // was reported: a request copies the global listeners when it is made. The first request's own
    // callback is likewise absent from the second show.
    EXPECT_EQ(heard, (Log{"first shown", "late global", "second shown"}));
}

TEST(AdsManager, AShownInterstitialCountsAndStartsTheCoolDown)
{
    AdsTestWorld w;
    AdsTestWorld::SetRemote("IsInterstitialEnabled", 1);
    AdsTestWorld::SetRemote("InterstitialCoolDown", 15);
    w.Sdk.InterstitialReady = true;
    Log heard;
    w.Ads->ShowInterstitial([&](const std::string&) { heard.push_back("shown"); }, "None",
                            [&](const std::string&) { heard.push_back("open"); },
                            [&](const std::string&) { heard.push_back("close"); });
    EXPECT_EQ(heard, Log{"open"}) << "opened as soon as it is asked for";
    // Both reports are handed over together and must reach the game in the order they were made,
    // so "shown" comes before "close". The display is what counts the ad and sets the cool-down to
    // the remote value of 15.
    w.DeliverInterstitial(
        [](Engine::IAdSdkListener& i_Sdk, const Engine::AdInfo& i_Info)
        {
            i_Sdk.OnInterstitialDisplayed(i_Info);
            i_Sdk.OnInterstitialHidden(i_Info);
        },
        w.Sdk.LastShowId());
    Deliveries(w);
    EXPECT_EQ(heard, (Log{"open", "shown", "close"}));
    EXPECT_EQ(w.Storage->TotalInterstitialsWatched(), 1);
    EXPECT_EQ(w.Storage->InterstitialCoolDownCounter, 15);
}

TEST(AdsManager, AnInterstitialAskedForWithNothingLoadedBecomesALoad)
{
    AdsTestWorld w;
    AdsTestWorld::SetRemote("IsInterstitialEnabled", 1);
    // Calls made while the network was starting are dropped, so that the whole list can be
    // compared: exactly one load and no show. The request itself is not kept for later, and
    // neither of its callbacks runs.
    w.Sdk.ClearCalls();
    bool heard = false;
    w.Ads->ShowInterstitial([&](const std::string&) { heard = true; }, "None",
                            [&](const std::string&) { heard = true; });
    w.Seconds(0.2f);
    EXPECT_EQ(w.Sdk.Calls(), std::vector<std::string>{"LoadInterstitial " + ShippedAdUnits::Interstitial()});
    EXPECT_FALSE(heard);
}

TEST(AdsManager, TheNetworkStartsOnceOnTheRemoteAnswerOrItsTimeOutWhileAdsAreOn)
{
    struct Case
    {
        const char* Name;
        bool RemoteAnswers;
        int AdsEnabled;
        int Initialisations;
    };
    const Case cases[] = {
        {"time-out", false, 1, 1},
        {"answer, then the time-out", true, 1, 1},
        {"ads off when it would start", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        AdsTestWorld w(false);
        // The switch is set before the network is bound and before any time passes, so it is
        // already in place when either the answer or the time-out would start the network.
        AdsTestWorld::SetRemote("IsAdsEnabled", c.AdsEnabled);
        Engine::BindAdSdk(&w.Sdk);
        if (c.RemoteAnswers)
            RemoteSettingsManager::FindInstance()->onFirebaseRemotConfigUpdatedCompletion(false);
        // An answer starts the network inside the call above, so the count is already 1 before
        // time moves. Without an answer it stays 0 until the time-out, which falls within the next
        // 3.2 s. In the second row the time-out passes as well and must not start the network
        // again.
        EXPECT_EQ(w.Sdk.Count("InitializeSdk"), c.RemoteAnswers ? c.Initialisations : 0);
        w.Seconds(3.2f);
        EXPECT_EQ(w.Sdk.Count("InitializeSdk"), c.Initialisations);
        EXPECT_EQ(w.Sdk.Count("SetSdkKey " + GameSettings::Instance()->AdsMediation.MAXSDKKey), c.Initialisations);
        // Switching ads on later does not start a network the session gave up on.
        AdsTestWorld::SetRemote("IsAdsEnabled", 1);
        w.Seconds(3.2f);
        EXPECT_EQ(w.Sdk.Count("InitializeSdk"), c.Initialisations);
    }
}

TEST(AdsManager, OnceReadyItShowsTheBannerAndLoadsAnInterstitialAfterTheBannerDelay)
{
    struct Case
    {
        int BannerEnabled;
        int InterstitialEnabled;
        int Banners;
        int Loads;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 1, 1, 1}})
    {
        SCOPED_TRACE(c.BannerEnabled);
        AdsTestWorld w;
        AdsTestWorld::SetRemote("IsBannerEnabled", c.BannerEnabled);
        AdsTestWorld::SetRemote("IsInterstitialEnabled", c.InterstitialEnabled);
        // The checks at 0.9 s and 1.1 s bracket the delay: nothing is shown at the first, and
        // everything due is done by the second. The remote switches were changed after the world
        // was set up and still decide the outcome, so they are read later than that.
        w.Seconds(0.9f);
        EXPECT_EQ(w.Sdk.Count("ShowBanner "), 0);
        w.Seconds(0.2f);
        EXPECT_EQ(w.Sdk.Count("ShowBanner " + ShippedAdUnits::Banner()), c.Banners);
        EXPECT_EQ(w.Sdk.Count("LoadInterstitial " + ShippedAdUnits::Interstitial()), c.Loads);
    }
}

TEST(AdsManager, TheFirstLoadedInterstitialOfTheSessionShowsOnceWhenLaunchInterstitialsAreOn)
{
    for (const int launchEnabled : {1, 0})
    {
        SCOPED_TRACE(launchEnabled);
        AdsTestWorld w(false);
        AdsTestWorld::SetRemote("IsInterstitialEnabled", 1);
        AdsTestWorld::SetRemote("InterstitalSessionStartEnabled", launchEnabled);
        StartAds(w, w.Sdk);
        w.Sdk.InterstitialReady = true;
        for (int i = 0; i < 2; ++i)
        {
            // The network stays ready and reports a load twice, so readiness cannot be what stops
            // a second show. With launch interstitials on the total is still 1, and with them off
            // it is 0. The id is 0 because a load belongs to no show.
            w.DeliverInterstitial([](Engine::IAdSdkListener& i_Sdk, const Engine::AdInfo& i_Info)
                                  { i_Sdk.OnInterstitialLoaded(i_Info); },
                                  0);
            Deliveries(w);
        }
        EXPECT_EQ(w.InterstitialsShown(), launchEnabled);
    }
}

TEST(AdsManager, RewardVideoAvailabilityIsAnnouncedAtMostEveryTwoSecondsOnceReady)
{
    AdsTestWorld w(false);
    std::vector<bool> heard;
    // The callback writes to a local list. The subscription is declared after that list and so is
    // destroyed first, which means no announcement can reach a list that is gone.
    Engine::ScopedSubscription listen(AdsManagerBase::OnRewardVideoAvailabilityChange(),
                                      [&](bool i_Available) { heard.push_back(i_Available); });
    w.Sdk.RewardedReady = true;
    w.Seconds(2.5f);
    EXPECT_TRUE(heard.empty()) << "nothing before the network is ready";
    StartAds(w, w.Sdk);
    // Availability is looked at about 2, 4 and 6 s after the start. Nothing is heard at 1.5 s, and
    // true is heard by 2.1 s. The video is lost at 2.1 s and back at 2.6 s, so the look at 4 s
    // finds no change. Lost again at 4.6 s, it is announced as false by 6.7 s.
    w.Seconds(1.5f);
    EXPECT_TRUE(heard.empty());
    w.Seconds(0.6f);
    EXPECT_EQ(heard, std::vector<bool>{true});
    // Lost and back between two checks: nothing to announce.
    w.Sdk.RewardedReady = false;
    w.Seconds(0.5f);
    w.Sdk.RewardedReady = true;
    w.Seconds(2.0f);
    EXPECT_EQ(heard, std::vector<bool>{true});
    w.Sdk.RewardedReady = false;
    w.Seconds(2.1f);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

namespace
{
// Keeps the ad's action until the test ends the count-down.
struct HeldPreview : IInterstitialPreview
{
    void Show(std::function<void()> i_ShowAdCallback, std::function<void()> i_CloseCallback) override
    {
        // Neither callback is run here. The test calls the stored action itself to end the
        // count-down, and of the close callback only its presence is noted.
        ++Shows;
        ShowAd = std::move(i_ShowAdCallback);
        HasClose = static_cast<bool>(i_CloseCallback);
    }
    int Shows = 0;
    bool HasClose = false;
    std::function<void()> ShowAd;
};
} // namespace

TEST(AdsManager, ARealInterstitialWaitsForThePreviewADummyOneDoesNot)
{
    AdsTestWorld w;
    AdsTestWorld::SetRemote("IsInterstitialEnabled", 1);
    HeldPreview preview;
    w.Ads->InterstitialPreview = &preview;
    w.Sdk.InterstitialReady = true;
    w.Ads->ShowInterstitial();
    ASSERT_EQ(preview.Shows, 1);
    EXPECT_FALSE(preview.HasClose);
    EXPECT_EQ(w.InterstitialsShown(), 0) << "the count-down comes first";
    // Running the held action is what finally reaches the network, taking its shows from 0 to 1.
    preview.ShowAd();
    EXPECT_EQ(w.InterstitialsShown(), 1);

    // The preview stays installed but is switched off, so this request goes straight to the
    // network: its shows rise to 2 while the preview's stay at 1.
    w.Ads->ShowInterstitialPreview = false;
    w.Ads->ShowInterstitial();
    EXPECT_EQ(preview.Shows, 1);
    EXPECT_EQ(w.InterstitialsShown(), 2);

    // Dummy ads: no preview, no network show, and the ad opens at once.
    w.Ads->ShowInterstitialPreview = true;
    AdsMediation::SetIsDevelopmentBuild(true);
    GameConfig::Instance()->AdsMediation.SetForceUseDummyAdsOnDevice(true);
    // With the network reporting nothing ready, only the dummy setting can make the next check say
    // an interstitial is loaded.
    w.Sdk.InterstitialReady = false;
    EXPECT_TRUE(w.Ads->IsInterstitialLoaded());
    bool opened = false;
    w.Ads->ShowInterstitial({}, "None", [&](const std::string&) { opened = true; });
    EXPECT_TRUE(opened);
    EXPECT_EQ(preview.Shows, 1);
    EXPECT_EQ(w.InterstitialsShown(), 2);
    // The preview is declared after the world and is destroyed before it, so the manager must let
    // go of the pointer while the preview still exists.
    w.Ads->InterstitialPreview = nullptr;
}

TEST(AdsManager, DummyRewardVideosPlayWithNothingLoadedOnlyInADevelopmentBuild)
{
    for (const bool development : {true, false})
    {
        SCOPED_TRACE(development ? "development build" : "packaged game");
        AdsTestWorld w;
        AdsMediation::SetIsDevelopmentBuild(development);
        // The dummy setting is forced on in both rounds, so the build flag alone makes the
        // difference: a packaged game ignores the setting and, with nothing loaded, answers that
        // no video is available.
        GameConfig::Instance()->AdsMediation.SetForceUseDummyAdsOnDevice(true);
        bool opened = false;
        const eRewardVideoCallResult result =
            w.Ads->ShowRewardVideo({}, "LevelCompleted_ClaimRV", [&](const std::string&) { opened = true; }, {}, {});
        Deliveries(w);
        EXPECT_EQ(w.Ads->IsRewardVideoLoaded(), development);
        EXPECT_EQ(result, development ? eRewardVideoCallResult::Success : eRewardVideoCallResult::RewardVideoIsNotAvailable);
        EXPECT_EQ(opened, development);
        // Zero in both rounds, for different reasons: the dummy video plays without the network,
        // and the packaged game has nothing to show.
        EXPECT_EQ(w.Sdk.Count("ShowRewardedAd"), 0);
    }
}

TEST(AdsManager, StartUpKeepsInterstitialsAwayForTheRemoteCoolDown)
{
    GameWorld world(false);
    Engine::Prefs::SetString("FlushDeviceConfig", "1"); // the stored remote values are kept
    // Stored before the scene is loaded, because the counter gets its starting value during that
    // load. It reads 40 straight afterwards, without an interstitial having been shown and without
    // a frame being run.
    Engine::Prefs::SetInt("InterstitialCoolDown", 40);
    world.Scenes->LoadScene(StillStanding::k_GameSceneName);
    EXPECT_EQ(StorageManager::Instance()->InterstitialCoolDownCounter, 40);
}
