/*
 * Drives the ads code through a fake SDK and checks what reaches the game: callbacks, stored
 * totals, mute state and the calls made back to the network. A typical test asks for an ad, takes
 * that show's id from the SDK, hands in reports tagged with an id, then runs frames so that they
 * come through. Timing matters as much as order, because the close of a rewarded video is held
 * back briefly in case its reward follows. Further tests cover retry waits, banner calls, consent,
 * shutdown during reports and simulated videos.
 */
#include "AdsTestWorld.h"
#include "engine/ads/AdSdkBinding.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/ads/mediation/ironsource/IronSourceBanner.h"
#include "game/ads/mediation/ironsource/IronSourceMediation.h"
#include "game/ads/mediation/ironsource/IronSourceRewardVideo.h"
#include "game/ads/mediation/max/MAXInterstitial.h"
#include "game/ads/mediation/max/MAXMediation.h"
#include "game/ads/mediation/max/MAXRewardVideo.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/sound/SoundManager.h"
#include "game/ui/MenuManagerBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace KestruneSDKSlim;

namespace
{
using Log = std::vector<std::string>;
using Listener = Engine::IAdSdkListener;
using Info = Engine::AdInfo;

template <typename T> T* Find()
{
    return Engine::SceneManager::Main()->FindObjectOfType<T>(true);
}

// Logs what a reward video's record reports, and whether any of it came off the main thread.
struct RewardLog
{
    // Takes the constructing thread as the main one, so a log has to be built on the thread that
    // runs the frames.
    RewardLog() : Main(std::this_thread::get_id()) {}

    // Each callback adds one entry, so Heard keeps both which callbacks came and their order. The
    // close entry depends on the success flag, and a failure entry carries the error text.
    eRewardVideoCallResult Show(AdsManager& i_Ads)
    {
        return i_Ads.ShowRewardVideo([this](const std::string&) { Note("success"); }, "LevelCompleted_ClaimRV",
                                     [this](const std::string&) { Note("open"); },
                                     [this](const std::string&, bool i_Success)
                                     { Note(i_Success ? "close watched" : "close unwatched"); },
                                     [this](const std::string&, const IAdNetworkError& i_Error)
                                     { Note("fail " + i_Error.ToString()); });
    }
    void Note(std::string i_What)
    {
        // Stays set once a single call has come from another thread, whatever follows.
        OffMain = OffMain || std::this_thread::get_id() != Main;
        Heard.push_back(std::move(i_What));
    }

    std::thread::id Main;
    bool OffMain = false;
    Log Heard;
};

// Delivers one rewarded report tagged with the given show: D displayed, R reward received, H
// hidden, F display failed with code -23. Other letters reach the listener as nothing. The caller
// has to run a frame afterwards before the game hears it.
void Report(AdsTestWorld& i_World, char i_Kind, uint64_t i_ShowId)
{
    i_World.DeliverRewarded(
        [i_Kind](Listener& i_Sdk, const Info& i_Info)
        {
            switch (i_Kind)
            {
            case 'D':
                i_Sdk.OnRewardedAdDisplayed(i_Info);
                break;
            case 'R':
                i_Sdk.OnRewardedAdReceivedReward(i_Info);
                break;
            case 'H':
                i_Sdk.OnRewardedAdHidden(i_Info);
                break;
            case 'F':
                i_Sdk.OnRewardedAdDisplayFailed(i_Info, -23);
                break;
            }
        },
        i_ShowId);
}
} // namespace

// Plays one full show first, so that its id is a real but outdated one, then replays the script
// against a second show. Reports are matched by show id: the lower case letters must leave the
// second show's log untouched.
TEST(MaxAdapter, EachWatchedVideoPaysExactlyOnce)
{
    // Reports of the show on screen (upper case) or of the one before it (lower case); '.' runs a
    // frame, '_' lets 0.2 s pass.
    struct Case
    {
        const char* Name;
        const char* Reports;
        Log Heard;
    };
    // Two rows differ only in timing. In D.HR both reports are in before a frame runs, so the
    // success is heard ahead of the close. In D.H_R the 0.2 s outlasts the hold, the close goes
    // out as unwatched, and the reward that follows is dropped.
    const Case cases[] = {
        {"watched", "D.R.H", {"open", "success", "close watched"}},
        {"every report twice", "DD.RR.HH.H", {"open", "success", "close watched"}},
        {"the reward just after the hidden report", "D.HR", {"open", "success", "close watched"}},
        {"the reward after the close", "D.H_R", {"open", "close unwatched"}},
        {"closed before the reward", "D.H", {"open", "close unwatched"}},
        {"display failure", "F.F", {"fail -23 : <unit>"}},
        {"the earlier show's reports come late", "d.r.h.D.R.H", {"open", "success", "close watched"}},
        {"the earlier show's reward after this one opened", "D.r.h.H", {"open", "close unwatched"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        AdsTestWorld w;
        w.Sdk.RewardedReady = true;
        // A show before the one watched here, played through.
        RewardLog earlier;
        ASSERT_EQ(earlier.Show(*w.Ads), eRewardVideoCallResult::Success);
        const uint64_t earlierShow = w.Sdk.LastShowId();
        // The closing '_' gives the earlier show's held close time to go out before the next video
        // is requested.
        for (char kind : std::string("D.R.H_"))
            if (kind == '.')
                w.Frames(1);
            else if (kind == '_')
                w.Seconds(0.2f);
            else
                Report(w, kind, earlierShow);

        RewardLog log;
        ASSERT_EQ(log.Show(*w.Ads), eRewardVideoCallResult::Success);
        const uint64_t show = w.Sdk.LastShowId();
        // A lower case letter is turned back into its upper case kind and sent with the earlier
        // id. The casts to unsigned char are needed because islower and toupper are undefined for
        // negative char values.
        for (const char* r = c.Reports; *r; ++r)
        {
            if (*r == '.')
                w.Frames(1);
            else if (*r == '_')
                w.Seconds(0.2f);
            else if (std::islower(static_cast<unsigned char>(*r)))
                Report(w, static_cast<char>(std::toupper(static_cast<unsigned char>(*r))), earlierShow);
            else
                Report(w, *r, show);
        }
        // Scripts may end on a hidden report, whose held close still needs time to be heard.
        w.Seconds(0.3f);
        Log expected = c.Heard;
        // The table cannot spell out the unit, which comes from ShippedAdUnits, so it holds a
        // marker; 6 is the length of "<unit>".
        for (std::string& line : expected)
            if (const size_t at = line.find("<unit>"); at != std::string::npos)
                line.replace(at, 6, ShippedAdUnits::RewardVideo());
        EXPECT_EQ(log.Heard, expected);
        EXPECT_FALSE(log.OffMain);
        // The earlier show accounts for one video in the stored total. This one adds a second only
        // if it closed as watched, so D.H_R and F.F both stay at 1.
        const bool watched = std::find(c.Heard.begin(), c.Heard.end(), "close watched") != c.Heard.end();
        EXPECT_EQ(w.Storage->TotalVideosWatched(), 1 + (watched ? 1 : 0));
    }
}

// Pins the hand-over between the SDK and the game: a report is kept until a frame runs, so
// callbacks do not fire inside the SDK's own call.
TEST(MaxAdapter, AReportReachesTheGameOnlyInTheNextFrame)
{
    AdsTestWorld w;
    w.Sdk.RewardedReady = true;
    RewardLog log;
    log.Show(*w.Ads);
    Report(w, 'D', w.Sdk.LastShowId());
    EXPECT_TRUE(log.Heard.empty());
    w.Frames(1);
    EXPECT_EQ(log.Heard, Log{"open"});
}

// Duplicate reports are cut down to one of each, and a report acts only on the show whose id it
// carries.
TEST(MaxAdapter, InterstitialReportsReachTheRecordOnce)
{
    AdsTestWorld w;
    AdsTestWorld::SetRemote("IsInterstitialEnabled", 1);
    w.Sdk.InterstitialReady = true;
    Log heard;
    // Returns the SDK's id for the show just started, which the deliveries below need for tagging
    // their reports.
    auto show = [&]
    {
        w.Ads->ShowInterstitial([&](const std::string&) { heard.push_back("shown"); }, "None", {},
                                [&](const std::string&) { heard.push_back("closed"); });
        return w.Sdk.LastShowId();
    };
    const uint64_t first = show();
    EXPECT_EQ(w.Sdk.Count("ShowInterstitial " + ShippedAdUnits::Interstitial() + " interstitial_android"), 1)
        << "a request without a placement is given the adapter's";
    // Both rounds go in before a frame runs, so four reports are waiting together and only one
    // displayed and one hidden may come through.
    for (int i = 0; i < 2; ++i)
        w.DeliverInterstitial(
            [](Listener& i_Sdk, const Info& i_Info)
            {
                i_Sdk.OnInterstitialDisplayed(i_Info);
                i_Sdk.OnInterstitialHidden(i_Info);
            },
            first);
    w.Frames(1);
    EXPECT_EQ(heard, (Log{"shown", "closed"}));
    EXPECT_EQ(w.Sdk.Count("LoadInterstitial"), 1) << "the next one loads after the close";

    heard.clear();
    const uint64_t second = show();
    w.DeliverInterstitial([](Listener& i_Sdk, const Info& i_Info) { i_Sdk.OnInterstitialHidden(i_Info); }, first);
    w.DeliverInterstitial([](Listener& i_Sdk, const Info& i_Info) { i_Sdk.OnInterstitialDisplayed(i_Info); },
                          second);
    w.Frames(1);
    EXPECT_EQ(heard, Log{"shown"}) << "the earlier show's late close does not close this one";
    // The second show was displayed but not closed, so a total of 2 means that a show counts
    // without waiting for its close.
    EXPECT_EQ(w.Storage->TotalInterstitialsWatched(), 2);
}

// Walks both ad kinds through the same run of failures. The wait doubles from 2 s up to a ceiling
// of 16 s, and a fill puts it back to the start.
TEST(MaxAdapter, FailedLoadsAreRetriedAfterAGrowingWait)
{
    // What differs between the two ad kinds: the call text to count, the reports to deliver and
    // the place to read the current wait from.
    struct Kind
    {
        const char* Name;
        std::string LoadCall;
        std::function<void(Listener&)> Fail;
        std::function<void(Listener&)> Fill;
        std::function<double()> Delay;
    };
    AdsTestWorld w;
    auto* interstitial = Find<MAXInterstitial>();
    auto* video = Find<MAXRewardVideo>();
    const Kind kinds[] = {
        {"interstitial", "LoadInterstitial " + ShippedAdUnits::Interstitial(),
         [](Listener& i_Sdk) { i_Sdk.OnInterstitialLoadFailed(ShippedAdUnits::Interstitial(), 204); },
         [](Listener& i_Sdk) { i_Sdk.OnInterstitialLoaded(FakeAdSdk::Info(ShippedAdUnits::Interstitial())); },
         [&] { return interstitial->RetryDelay(); }},
        {"reward video", "LoadRewardedAd " + ShippedAdUnits::RewardVideo(),
         [](Listener& i_Sdk) { i_Sdk.OnRewardedAdLoadFailed(ShippedAdUnits::RewardVideo(), 204); },
         [](Listener& i_Sdk) { i_Sdk.OnRewardedAdLoaded(FakeAdSdk::Info(ShippedAdUnits::RewardVideo())); },
         [&] { return video->RetryDelay(); }},
    };
    for (const Kind& k : kinds)
    {
        SCOPED_TRACE(k.Name);
        // 'F' a load fails, 'S' one fills; each failure's expected wait.
        const std::string script = "FFFFFFSF";
        // One entry per script letter. The first six failures expect 2, 4, 8, 16, 16 and 16; the
        // fill at index 6 skips the checks, so its 0 is never read; the failure after it is back
        // at 2.
        const double waits[] = {2, 4, 8, 16, 16, 16, 0, 2};
        for (size_t i = 0; i < script.size(); ++i)
        {
            SCOPED_TRACE(i);
            w.Sdk.DeliverFromThread(script[i] == 'F' ? k.Fail : k.Fill);
            // The report takes effect in this frame, so the wait can be read and timed only after
            // it.
            w.Frames(1);
            if (script[i] != 'F')
                continue;
            EXPECT_EQ(k.Delay(), waits[i]);
            const int loads = w.Sdk.Count(k.LoadCall);
            // Steps of 0.1 s bracket the wait with some slack on both sides. For a wait of 2 s, 18
            // frames reach 1.8 s without a new load, and 4 more reach 2.2 s, by when exactly one
            // has been asked for. The slack matters because summed float steps need not land on
            // the exact wait.
            w.Loop->RunFrames(static_cast<int>(waits[i] * 10.0) - 2, 0.1f);
            EXPECT_EQ(w.Sdk.Count(k.LoadCall), loads) << "not before its wait";
            w.Loop->RunFrames(4, 0.1f);
            EXPECT_EQ(w.Sdk.Count(k.LoadCall), loads + 1);
        }
    }
}

// Follows one banner through two requests, a destroy, a failed load and a new request, checking
// both the SDK calls and the callbacks.
TEST(MaxAdapter, TheBannerIsCreatedOnceAndReportsAsItIsAskedToShowHideOrGo)
{
    AdsTestWorld w;
    AdsTestWorld::SetRemote("IsBannerEnabled", 1);
    const std::string& unit = ShippedAdUnits::Banner();
    Log heard;
    // Builds a callback that logs its label and the placement. The returned lambda copies i_What,
    // because that parameter is gone once note returns, while heard is shared by reference.
    auto note = [&](const char* i_What) { return [&, i_What](const std::string& i_Placement) { heard.push_back(std::string(i_What) + " " + i_Placement); }; };
    auto failed = [&](const std::string&, const IAdNetworkError& i_Error) { heard.push_back("failed " + i_Error.ToString()); };
    // Start-up calls are dropped because the check below compares the whole call list, not a
    // count.
    w.Sdk.ClearCalls();
    w.Ads->ShowBanner(note("first shown"), "None");
    w.Ads->ShowBanner(note("shown"), "None", note("hidden"), failed, note("destroyed"));
    // The first request makes the banner, with a destroy ahead of the create, then sets its colour
    // and placement and shows it. The second finds it already made and adds only one ShowBanner.
    EXPECT_EQ(w.Sdk.Calls(), (std::vector<std::string>{"DestroyBanner " + unit, "CreateBanner " + unit + " bottom",
                                                       "SetBannerBackgroundColor " + unit + " white",
                                                       "SetBannerPlacement " + unit + " banner_android",
                                                       "ShowBanner " + unit, "ShowBanner " + unit}));
    // Destroying is heard at once, without a frame, and the destroyed callback comes ahead of the
    // hidden one. The load failure comes from the SDK, so it has to wait for the frame below.
    w.Ads->DestroyBanner();
    w.Sdk.DeliverFromThread([&](Listener& i_Sdk) { i_Sdk.OnBannerLoadFailed(unit, 204); });
    EXPECT_EQ(heard, (Log{"first shown None", "shown None", "destroyed None", "hidden None"}))
        << "each request's own callbacks, and the failure not before the next frame";
    w.Frames(1);
    EXPECT_EQ(heard.back(), "failed 204 : " + unit);
    w.Ads->ShowBanner({}, "None");
    EXPECT_EQ(w.Sdk.Count("CreateBanner"), 2) << "a destroyed banner is made again";
}

// The consent screen opens only when consent is required, has not been given, and the dialog state
// is anything but DoesNotApply. Unknown is treated like Applies, so a missing answer from the SDK
// still leads to the question.
TEST(MaxAdapter, InitialisationAsksForConsentOnlyWhereItIsRequiredAndMissing)
{
    struct Case
    {
        bool Required;
        bool Given;
        Engine::eConsentDialogState Dialog;
        bool Opens;
    };
    using State = Engine::eConsentDialogState;
    const Case cases[] = {
        {true, false, State::Unknown, true},       {true, false, State::Applies, true},
        {true, false, State::DoesNotApply, false}, {true, true, State::Unknown, false},
        {false, false, State::Unknown, false},
    };
    for (const Case& c : cases)
    {
        // Names the row by its values, flags first as 1 or 0; the first row's trace begins with
        // 10.
        SCOPED_TRACE(std::to_string(c.Required) + std::to_string(c.Given) + std::to_string(static_cast<int>(c.Dialog)));
        // Built with false and started by StartAds further down, because the config, stored
        // consent and dialog state have to be in place before the ads initialise.
        AdsTestWorld w(false);
        GameConfig::Instance()->Menus.GDPR.IsGDPRRequired = c.Required;
        w.Storage->SetIsGDPRConsentGiven(c.Given);
        w.Sdk.Configuration.ConsentDialogState = c.Dialog;
        StartAds(w, w.Sdk);
        // Gives initialisation time to run through before the screen and the calls are read.
        w.Seconds(0.5f);
        EXPECT_EQ(MenuManagerBase::Instance()->IsMenuScreenOpen("Screen_GDPR"), c.Opens);
        EXPECT_EQ(w.Sdk.Count("SetHasUserConsent true"), 1);
        EXPECT_EQ(w.Sdk.Count("LoadRewardedAd"), 1) << "the reward video loads its first ad once ready";
    }
}

// Follows the mute state across an app pause in the middle of a video. The music must stay muted
// until the close is heard, and the reports that arrive while paused must all come through after
// the resume.
TEST(MaxAdapter, AnAppPauseDuringAVideoKeepsTheGameMutedAndLosesNoReport)
{
    Engine::AudioSystemSettings settings;
    settings.Preference = Engine::eAudioDevicePreference::Loopback;
    // Declared ahead of the world, so it exists while the world is built and is destroyed after
    // it.
    Engine::AudioSystem audio(settings);
    AdsTestWorld w;
    SoundManager* sound = SoundManager::Instance();
    sound->SetSFXMute(true); // the player's own switch, which the ad must leave alone
    ASSERT_TRUE(sound->MusicSource->IsPlaying());
    ASSERT_FALSE(sound->MusicSource->IsMuted());
    w.Sdk.RewardedReady = true;
    RewardLog log;
    log.Show(*w.Ads);
    const uint64_t show = w.Sdk.LastShowId();
    Report(w, 'D', show);
    w.Frames(1);
    EXPECT_TRUE(sound->MusicSource->IsMuted());

    w.Scenes->SendApplicationPause(true);
    // Both reports arrive between pause and resume, with no frame run in between, so they have to
    // be kept until the game runs again.
    Report(w, 'R', show);
    Report(w, 'H', show);
    w.Scenes->SendApplicationPause(false);
    // This frame takes in the reward and the hidden report, but the close is still being held, so
    // the music stays muted until the 0.2 s below have passed.
    w.Frames(1);
    EXPECT_TRUE(sound->MusicSource->IsMuted()) << "still covered until the close";
    w.Seconds(0.2f);
    EXPECT_EQ(log.Heard, (Log{"open", "success", "close watched"}));
    EXPECT_FALSE(sound->MusicSource->IsMuted());
    EXPECT_TRUE(sound->SFXGameAudioSource->IsMuted());
}

// Tears the world down while a second thread keeps sending reports, which works only if the
// listener is unhooked before the objects behind it go.
TEST(MaxAdapter, ShuttingDownWhileTheNetworkReportsUnhooksItFirst)
{
    // The SDK stands outside the world and is declared first because it has to outlive it: the
    // thread goes on calling it, and the checks read it after the world is gone.
    FakeAdSdk sdk;
    auto world = std::make_unique<GameWorld>();
    world->Frames(1);
    StartAds(*world, sdk);
    sdk.RewardedReady = true;
    AdsManager::FindInstance()->ShowRewardVideo({}, {}, "None");
    const uint64_t show = sdk.LastShowId();
    // Written here and read by the network thread, so it has to be atomic.
    std::atomic<bool> stop{false};
    std::thread network(
        [&]
        {
            const Info info = FakeAdSdk::Info(ShippedAdUnits::RewardVideo(), show);
            while (!stop)
                sdk.Deliver(
                    [&](Listener& i_Sdk)
                    {
                        i_Sdk.OnRewardedAdDisplayed(info);
                        i_Sdk.OnRewardedAdReceivedReward(info);
                    });
        });
    // Lets some frames run with reports streaming in, so the teardown happens in the middle of
    // traffic.
    world->Frames(3);
    world.reset();
    // These checks must not return early: leaving with the thread still joinable would make the
    // std::thread destructor call std::terminate. Hence EXPECT and not ASSERT between starting and
    // joining it.
    EXPECT_FALSE(sdk.HasListener());
    EXPECT_EQ(sdk.Calls().back(), "SetListener none");
    stop = true;
    network.join();
}

// Simulated videos have no request behind them, so there are no callbacks of a caller to hear
// them. The outcome shows in the global events and in the stored total, which rises for a watched
// video and stays for a failed one.
TEST(MaxAdapter, SimulatedVideosReachTheGlobalListenersWithoutARequest)
{
    AdsTestWorld w;
    Log heard;
    // The global events are static and outlast this test, while both handlers refer to the local
    // log, so the tokens are removed further down before the log goes away.
    Engine::EventToken success = AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Add(
        [&](const std::string& i_Placement) { heard.push_back("success " + i_Placement); });
    Engine::EventToken failed = AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Add(
        [&](const std::string&, const IAdNetworkError& i_Error) { heard.push_back("fail " + i_Error.ToString()); });
    Find<MAXRewardVideo>()->SimulateShownSuccessAndClose();
    w.Seconds(0.2f);
    EXPECT_EQ(heard, Log{"success None"});
    EXPECT_EQ(w.Storage->TotalVideosWatched(), 1) << "the manager hears the close through the global record";
    Find<MAXRewardVideo>()->SimulateFailedRewardVideoLoad();
    w.Seconds(0.2f);
    EXPECT_EQ(heard, (Log{"success None", "fail 100 : " + ShippedAdUnits::RewardVideo()}));
    EXPECT_EQ(w.Storage->TotalVideosWatched(), 1);

    // The second network does the same without its SDK.
    heard.clear();
    // Cleared so that the empty call list checked below speaks only for the second network's
    // simulation.
    w.Sdk.ClearCalls();
    Find<IronSourceRewardVideo>()->SimulateShownSuccessAndClose();
    Find<IronSourceRewardVideo>()->SimulateFailedRewardVideoLoad();
    w.Seconds(0.2f);
    EXPECT_EQ(heard, (Log{"success None", "fail 100 : Simulated RewardVideo Error"}));
    EXPECT_EQ(w.Storage->TotalVideosWatched(), 2);
    EXPECT_TRUE(w.Sdk.Calls().empty());
    AdsManagerBase::RewardVideoEventsGlobal.SuccessEvent.Remove(success);
    AdsManagerBase::RewardVideoEventsGlobal.FailEvent.Remove(failed);

    bool initialised = false;
    Find<IronSourceMediation>()->Init([&] { initialised = true; });
    w.Seconds(0.2f);
    EXPECT_FALSE(initialised) << "its network side is not connected";
}

// This overload has no separate failure answer: a video that cannot be displayed ends as not
// watched, just like an early close. The first ending settles the request, so in F.F.H the second
// failure and the stray hidden report add nothing.
TEST(MaxAdapter, TheTwoAnswerRequestEndsOnceWhetherTheVideoClosesOrFailsToDisplay)
{
    struct Case
    {
        const char* Name;
        const char* Reports;
        Log Heard;
    };
    const Case cases[] = {
        {"watched", "D.R.H", {"watched"}},
        {"closed early", "D.H", {"not watched"}},
        {"display failure", "F", {"not watched"}},
        {"display failure reported twice, then a stray close", "F.F.H", {"not watched"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        AdsTestWorld w;
        w.Sdk.RewardedReady = true;
        Log heard;
        ASSERT_EQ(w.Ads->ShowRewardVideo([&heard] { heard.push_back("watched"); },
                                         [&heard] { heard.push_back("not watched"); }, "LevelCompleted_ClaimRV"),
                  eRewardVideoCallResult::Success);
        const uint64_t show = w.Sdk.LastShowId();
        for (const char* r = c.Reports; *r; ++r)
            if (*r == '.')
                w.Frames(1);
            else
                Report(w, *r, show);
        // Leaves time for a held close, so that a second answer would also be caught here.
        w.Seconds(0.3f);
        EXPECT_EQ(heard, c.Heard);
    }
}
