// The simulated network on the host clock: what each kind of ad delivers and when, its state,
// determinism for a seed, and the profile's misbehaviour.
#include "AdSdkRecorder.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace AdSdkTests;
using Engine::SimulatedAdSdk;

namespace
{
constexpr int k_NotReady = SimulatedAdSdk::k_NothingReadyError;

// One row of the callback order table. Tune alters a fresh plain profile before the network is
// built from it, Script gives the commands, and Expected is compared with the whole recording, so
// an extra callback fails the row just as a missing one does.
struct OrderCase
{
    const char* Name;
    std::function<void(Engine::AdNetworkProfile&)> Tune;
    std::function<void(SimulatedAdSdk&)> Script;
    std::vector<Delivery> Expected;
};

// Initialises, then at 2 s loads unit "I" (or "R"), then at 3 s shows it, then runs to 20 s.
void InitLoadShow(SimulatedAdSdk& i_Sdk, bool i_Rewarded)
{
    // The steps depend on the profile's times. Initialisation takes 1 s and a load before it
    // fails, so the load waits until 2.0. It is ready at 2.5, before the show at 3.0. Running to
    // 20.0 leaves room for a video that ends at 8.0 and for callbacks held back after that.
    i_Sdk.InitializeSdk();
    i_Sdk.AdvanceTo(2.0);
    i_Rewarded ? i_Sdk.LoadRewardedAd("R") : i_Sdk.LoadInterstitial("I");
    i_Sdk.AdvanceTo(3.0);
    i_Rewarded ? i_Sdk.ShowRewardedAd("R", "P") : i_Sdk.ShowInterstitial("I", "P");
    i_Sdk.AdvanceTo(20.0);
}

// Runs a script against a new network and returns what was delivered. The listener is set before
// the script so that nothing is missed, and the records are copied out before the recorder and the
// network go away.
std::vector<Delivery> Record(const Engine::SimulatedAdSdkSettings& i_Settings,
                             const std::function<void(SimulatedAdSdk&, Recorder&)>& i_Script)
{
    SimulatedAdSdk sdk(i_Settings);
    Recorder recorder(sdk);
    sdk.SetListener(&recorder);
    i_Script(sdk, recorder);
    // Unset while the recorder still exists, so the network holds no pointer to it once this
    // function returns.
    sdk.SetListener(nullptr);
    return recorder.Deliveries();
}
} // namespace

TEST(SimulatedAdSdk, CallbackOrderPerAdKind)
{
    const auto noTune = [](Engine::AdNetworkProfile&) {};
    const OrderCase cases[] = {
        {"interstitial",
         noTune,
         [](SimulatedAdSdk& sdk) { InitLoadShow(sdk, false); },
         {{"Initialized", "", 0, 0, 1.0},
          {"InterstitialLoaded", "I", 0, 0, 2.5},
          {"InterstitialDisplayed", "I", 1, 0, 3.0},
          {"InterstitialHidden", "I", 1, 0, 6.0}}},
        {"reward video",
         noTune,
         [](SimulatedAdSdk& sdk) { InitLoadShow(sdk, true); },
         {{"Initialized", "", 0, 0, 1.0},
          {"RewardedLoaded", "R", 0, 0, 2.5},
          {"RewardedDisplayed", "R", 1, 0, 3.0},
          {"Reward", "R", 1, 0, 8.0},
          {"RewardedHidden", "R", 1, 0, 8.0}}},
        {"interstitial that fails to display",
         [](Engine::AdNetworkProfile& p) { p.DisplayFailureRate = 1.0; },
         [](SimulatedAdSdk& sdk) { InitLoadShow(sdk, false); },
         {{"Initialized", "", 0, 0, 1.0},
          {"InterstitialLoaded", "I", 0, 0, 2.5},
          {"InterstitialDisplayFailed", "I", 1, -23, 3.0}}},
        {"reward video that fails to display",
         [](Engine::AdNetworkProfile& p) { p.DisplayFailureRate = 1.0; },
         [](SimulatedAdSdk& sdk) { InitLoadShow(sdk, true); },
         {{"Initialized", "", 0, 0, 1.0},
          {"RewardedLoaded", "R", 0, 0, 2.5},
          {"RewardedDisplayFailed", "R", 1, -23, 3.0}}},
        {"shows with nothing ready, each numbered",
         noTune,
         [](SimulatedAdSdk& sdk)
         {
             // Both kinds draw their show numbers from one counter, and a show that fails still
             // takes a number: the interstitial gets 1 and the reward video 2. The failures carry
             // 2.0, the time of the request, although the clock goes on to 3.0.
             sdk.InitializeSdk();
             sdk.AdvanceTo(2.0);
             sdk.ShowInterstitial("I", "P");
             sdk.ShowRewardedAd("R", "P");
             sdk.AdvanceTo(3.0);
         },
         {{"Initialized", "", 0, 0, 1.0},
          {"InterstitialDisplayFailed", "I", 1, k_NotReady, 2.0},
          {"RewardedDisplayFailed", "R", 2, k_NotReady, 2.0}}},
        {"loads before initialisation",
         noTune,
         [](SimulatedAdSdk& sdk)
         {
             // These loads are refused at 0.0, without the usual half second of latency, and they
             // are not kept for later: after initialisation at 1.0 nothing more arrives for either
             // unit.
             sdk.LoadInterstitial("I");
             sdk.LoadRewardedAd("R");
             sdk.InitializeSdk();
             sdk.AdvanceTo(2.0);
         },
         {{"InterstitialLoadFailed", "I", 0, SimulatedAdSdk::k_NotInitializedError, 0.0},
          {"RewardedLoadFailed", "R", 0, SimulatedAdSdk::k_NotInitializedError, 0.0},
          {"Initialized", "", 0, 0, 1.0}}},
        {"loads that do not fill",
         [](Engine::AdNetworkProfile& p) { p.FillRate = 0.0; },
         [](SimulatedAdSdk& sdk)
         {
             // A load that does not fill still takes its latency, so both failures come at 2.0 +
             // 0.5 = 2.5, in the order the loads were asked for.
             sdk.InitializeSdk();
             sdk.AdvanceTo(2.0);
             sdk.LoadInterstitial("I");
             sdk.LoadRewardedAd("R");
             sdk.AdvanceTo(3.0);
         },
         {{"Initialized", "", 0, 0, 1.0},
          {"InterstitialLoadFailed", "I", 0, 204, 2.5},
          {"RewardedLoadFailed", "R", 0, 204, 2.5}}},
        {"banner that fails to load",
         [](Engine::AdNetworkProfile& p) { p.BannerFailureRate = 1.0; },
         [](SimulatedAdSdk& sdk)
         {
             sdk.InitializeSdk();
             sdk.AdvanceTo(2.0);
             // Creating a banner also starts its load, which takes the same 0.5 s as the other
             // kinds, hence the failure at 2.5.
             sdk.CreateBanner("B", Engine::eBannerPosition::BottomCenter);
             sdk.AdvanceTo(3.0);
         },
         {{"Initialized", "", 0, 0, 1.0}, {"BannerLoadFailed", "B", 0, 204, 2.5}}},
    };
    for (const OrderCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each row starts from a new plain profile, so the failure rate set by one row does not
        // reach the next.
        Engine::AdNetworkProfile profile = PlainProfile();
        c.Tune(profile);
        EXPECT_EQ(Record(HostSettings(profile), [&](SimulatedAdSdk& sdk, Recorder&) { c.Script(sdk); }),
                  c.Expected);
    }
}

TEST(SimulatedAdSdk, SelfClosingRewardVideoClosedEarlyGivesNoReward)
{
    // With a rate of 1.0 each self-closing reward video ends early. Only the order and the bounds
    // are checked, because the moment of closing is drawn: after the show at 3.0 and before the
    // reward would be due at 3.0 + 5.0 = 8.0.
    Engine::AdNetworkProfile profile = PlainProfile();
    profile.EarlyCloseRate = 1.0;
    const auto deliveries =
        Record(HostSettings(profile), [](SimulatedAdSdk& sdk, Recorder&) { InitLoadShow(sdk, true); });
    // Initialized, loaded, displayed and hidden make four; a reward would be the fifth.
    ASSERT_EQ(deliveries.size(), 4u);
    EXPECT_EQ(deliveries[2].Name, "RewardedDisplayed");
    EXPECT_EQ(deliveries[3].Name, "RewardedHidden");
    EXPECT_GT(deliveries[3].At, 3.0);
    EXPECT_LT(deliveries[3].At, 8.0) << "closed before the reward was due";
}

TEST(SimulatedAdSdk, LoadsTakeTheirLatencyAndFillAtTheirRate)
{
    Engine::AdNetworkProfile profile = PlainProfile();
    profile.LoadSecondsMin = 0.2;
    profile.LoadSecondsMax = 0.6;
    profile.FillRate = 0.5;
    SimulatedAdSdk sdk(HostSettings(profile));
    Recorder recorder(sdk);
    sdk.SetListener(&recorder);
    sdk.InitializeSdk();
    sdk.AdvanceTo(2.0);
    constexpr int k_Units = 400;
    // Each load gets a unit of its own, because a second load of a unit that is already loading
    // does nothing.
    for (int i = 0; i < k_Units; ++i)
        sdk.LoadInterstitial("u" + std::to_string(i));
    // The shortest latency ends at 2.0 + 0.2 = 2.2, so at 2.19 the only record is Initialized.
    sdk.AdvanceTo(2.19);
    EXPECT_EQ(recorder.Count(), 1u) << "nothing completes before the shortest latency";
    // The longest latency ends at 2.0 + 0.6 = 2.6, by which time all 400 loads have an answer.
    sdk.AdvanceTo(2.6);
    std::vector<Delivery> loads = recorder.Deliveries();
    // Drops Initialized, which came first, so that only load results are left to count.
    loads.erase(loads.begin());
    ASSERT_EQ(loads.size(), static_cast<size_t>(k_Units));
    int filled = 0;
    // Both start outside the possible range of 2.2 to 2.6, so the first result replaces them.
    double earliest = 10.0, latest = 0.0;
    for (const Delivery& d : loads)
    {
        const bool loaded = d.Name == "InterstitialLoaded";
        filled += loaded ? 1 : 0;
        EXPECT_TRUE(loaded || (d.Name == "InterstitialLoadFailed" && d.Code == 204)) << d;
        // The state has to agree with the callback: a unit is ready exactly when its load was
        // reported as filled.
        EXPECT_EQ(sdk.IsInterstitialReady(d.AdUnitId), loaded) << d;
        earliest = std::min(earliest, d.At);
        latest = std::max(latest, d.At);
    }
    EXPECT_GE(earliest, 2.2);
    EXPECT_LE(latest, 2.6);
    // The latencies can differ by 0.4 s at most, so more than 0.3 shows that the draws use most of
    // the range.
    EXPECT_GT(latest - earliest, 0.3) << "latencies spread over the range";
    // Half of 400 is 200, give or take 40. The standard deviation for 400 even draws is 10, so the
    // margin is wide, and the fixed seed repeats the same draws on each run.
    EXPECT_NEAR(filled, k_Units / 2, k_Units / 10);
}

TEST(SimulatedAdSdk, LoadsWhileLoadingOrReadyDoNothingAndAShownAdIsUsedUp)
{
    SimulatedAdSdk sdk(HostSettings(PlainProfile()));
    Recorder recorder(sdk);
    sdk.SetListener(&recorder);
    sdk.InitializeSdk();
    sdk.AdvanceTo(2.0);
    sdk.LoadInterstitial("I");
    EXPECT_FALSE(sdk.IsInterstitialReady("I"));
    // The unit has been loading since the same moment. Were this a second load, another
    // InterstitialLoaded would show up in the names compared below.
    sdk.LoadInterstitial("I");
    sdk.AdvanceTo(2.5);
    EXPECT_TRUE(sdk.IsInterstitialReady("I"));
    EXPECT_FALSE(sdk.IsInterstitialReady("other"));
    EXPECT_FALSE(sdk.IsRewardedAdReady("I")) << "kinds keep their own units";
    // Now the unit is ready rather than loading. A load started here would report at 3.0, which is
    // why the clock runs on to 4.0 before the names are compared.
    sdk.LoadInterstitial("I");
    sdk.AdvanceTo(4.0);
    EXPECT_EQ(recorder.Names(), (std::vector<std::string>{"Initialized", "InterstitialLoaded"}));

    sdk.ShowInterstitial("I", "P");
    // The ad is used up by the show itself, not when it is hidden three seconds later.
    EXPECT_FALSE(sdk.IsInterstitialReady("I"));
    // The ad shown at 4.0 ends at 7.0. Waiting until 8.0 makes sure that the next show fails for
    // want of a loaded ad and not because another ad is still up.
    sdk.AdvanceTo(8.0);
    sdk.ShowInterstitial("I", "P");
    sdk.AdvanceTo(9.0);
    const auto deliveries = recorder.Deliveries();
    ASSERT_EQ(deliveries.size(), 5u);
    EXPECT_EQ(deliveries[4].Name, "InterstitialDisplayFailed");
    EXPECT_EQ(deliveries[4].Code, k_NotReady);
    // The failed show has its own number, the one after the show that worked.
    EXPECT_EQ(deliveries[4].ShowId, 2u);
}

TEST(SimulatedAdSdk, FullScreenAdCoversTheAppFromShowUntilHidden)
{
    // No listener is set: this test reads only the state that the network reports about itself.
    SimulatedAdSdk sdk(HostSettings(PlainProfile()));
    sdk.InitializeSdk();
    sdk.AdvanceTo(2.0);
    sdk.LoadRewardedAd("R");
    sdk.LoadInterstitial("I");
    sdk.AdvanceTo(3.0);
    EXPECT_FALSE(sdk.FullScreenAd());
    sdk.ShowRewardedAd("R", "Revive");
    // Read straight after the show, without moving the clock, so the ad must cover the app from
    // within the call. That is also why the full 5.0 seconds are still left until it can be
    // closed.
    auto ad = sdk.FullScreenAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->Kind, Engine::eFullScreenAdKind::RewardVideo);
    EXPECT_EQ(ad->AdUnitId, "R");
    EXPECT_EQ(ad->Placement, "Revive");
    EXPECT_EQ(ad->ShowId, 1u);
    EXPECT_EQ(ad->SecondsUntilClosable, 5.0);

    // A second full-screen ad cannot cover the first; the one asked for stays ready.
    sdk.ShowInterstitial("I", "P");
    // One and a half seconds after the show at 3.0, which SecondsShown has to report.
    sdk.AdvanceTo(4.5);
    ad = sdk.FullScreenAd();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->ShowId, 1u);
    EXPECT_DOUBLE_EQ(ad->SecondsShown, 1.5);
    EXPECT_TRUE(sdk.IsInterstitialReady("I"));
    // Exactly 3.0 + 5.0, so the ad has to be gone on reaching its end and not only at some later
    // step.
    sdk.AdvanceTo(8.0);
    EXPECT_FALSE(sdk.FullScreenAd());
}

TEST(SimulatedAdSdk, InAWindowAFullScreenAdWaitsForItsCloseButton)
{
    // The expected names are the same as for ads that close themselves; what differs is the moment
    // of the last one, checked at the end of the loop.
    struct Case
    {
        bool Rewarded;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {false, {"Initialized", "InterstitialLoaded", "InterstitialDisplayed", "InterstitialHidden"}},
        {true, {"Initialized", "RewardedLoaded", "RewardedDisplayed", "Reward", "RewardedHidden"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Rewarded ? "reward video" : "interstitial");
        Engine::AdNetworkProfile profile = PlainProfile();
        profile.EarlyCloseRate = 1.0; // a viewer's choice only where the ad closes itself
        // The last argument turns self-closing off, so the early close rate of 1.0 must have no
        // effect.
        SimulatedAdSdk sdk(HostSettings(profile, 1, false));
        Recorder recorder(sdk);
        sdk.SetListener(&recorder);
        sdk.InitializeSdk();
        sdk.AdvanceTo(2.0);
        c.Rewarded ? sdk.LoadRewardedAd("R") : sdk.LoadInterstitial("I");
        sdk.AdvanceTo(3.0);
        c.Rewarded ? sdk.ShowRewardedAd("R", "P") : sdk.ShowInterstitial("I", "P");
        // The interstitial can be closed from 3.0 + 3.0 = 6.0 and the reward video from 3.0 + 5.0
        // = 8.0.
        const double closable = 3.0 + (c.Rewarded ? profile.RewardVideoSeconds : profile.InterstitialSeconds);

        sdk.AdvanceTo(closable - 0.1);
        // Pressed 0.1 s too soon. The press must be dropped and not remembered, so the clock then
        // moves to the closable moment and the ad has to be still there.
        sdk.CloseFullScreenAd();
        sdk.AdvanceTo(closable);
        ASSERT_TRUE(sdk.FullScreenAd()) << "the close button does nothing before the ad is closable";
        sdk.AdvanceTo(100.0);
        ASSERT_TRUE(sdk.FullScreenAd()) << "nothing closes the ad but the button";
        sdk.CloseFullScreenAd();
        EXPECT_FALSE(sdk.FullScreenAd());
        // The clock does not move here, but the call gives the callbacks of the close their chance
        // to be delivered before the names are read.
        sdk.AdvanceTo(100.0);
        EXPECT_EQ(recorder.Names(), c.Expected);
        // Hidden carries the time of the button press, not the time at which the ad became
        // closable.
        EXPECT_EQ(recorder.Deliveries().back().At, 100.0);
        sdk.SetListener(nullptr);
    }
}

TEST(SimulatedAdSdk, BannerState)
{
    // The network is neither initialised nor advanced here: the banner's state follows the
    // commands at once.
    SimulatedAdSdk sdk(HostSettings(PlainProfile()));
    struct Step
    {
        const char* Name;
        std::function<void()> Do;
        bool Showing;
    };
    // The steps share one network and run in order, so each expected value depends on the rows
    // above it. Inserting or moving a row changes what the later ones mean. Creating a banner
    // leaves it hidden until it is shown, also when it replaces one that was showing.
    const Step steps[] = {
        {"shown before it exists", [&] { sdk.ShowBanner("B"); }, false},
        {"created", [&] { sdk.CreateBanner("B", Engine::eBannerPosition::BottomCenter); }, false},
        {"shown", [&] { sdk.ShowBanner("B"); }, true},
        {"another unit hidden", [&] { sdk.HideBanner("other"); }, true},
        {"hidden", [&] { sdk.HideBanner("B"); }, false},
        {"shown again", [&] { sdk.ShowBanner("B"); }, true},
        {"created again in its place", [&] { sdk.CreateBanner("B", Engine::eBannerPosition::BottomCenter); },
         false},
        {"shown", [&] { sdk.ShowBanner("B"); }, true},
        {"destroyed", [&] { sdk.DestroyBanner("B"); }, false},
        {"shown after destruction", [&] { sdk.ShowBanner("B"); }, false},
    };
    for (const Step& step : steps)
    {
        step.Do();
        EXPECT_EQ(sdk.IsBannerShowing(), step.Showing) << step.Name;
    }
}

TEST(SimulatedAdSdk, AdvanceReturnsOnlyOnceCallbacksCausedByCallbacksAreDeliveredToo)
{
    SimulatedAdSdk sdk(HostSettings(PlainProfile()));
    Recorder recorder(sdk);
    // An adapter reloads as soon as an ad is hidden, from inside the callback.
    recorder.OnEach = [&sdk](const Delivery& i_Delivery)
    {
        if (i_Delivery.Name == "InterstitialHidden")
            sdk.LoadInterstitial(i_Delivery.AdUnitId);
    };
    sdk.SetListener(&recorder);
    // The interstitial is hidden at 6.0 and the hook reloads it there. This single run to 20.0
    // must therefore also deliver a load that did not exist when the call began.
    InitLoadShow(sdk, false);
    const auto deliveries = recorder.Deliveries();
    ASSERT_EQ(deliveries.size(), 5u);
    // Loaded at 6.0 + 0.5 = 6.5. The reload counts from the time of the callback that asked for
    // it; counted from the end of the run it would come after 20.0.
    EXPECT_EQ(deliveries[4], (Delivery{"InterstitialLoaded", "I", 0, 0, 6.5}));
    EXPECT_TRUE(sdk.IsInterstitialReady("I"));
    sdk.SetListener(nullptr);
}

namespace
{
// Adds each kind of misbehaviour at a moderate rate, so that a long run meets them all in many
// combinations. Callbacks can be held back for up to 8 s, longer than the 3 s interstitial or the
// 5 s video, so one can arrive after its ad has closed and another has been shown.
Engine::AdNetworkProfile FlakyProfile()
{
    Engine::AdNetworkProfile profile = PlainProfile();
    profile.Name = "flaky";
    profile.LoadSecondsMin = 0.2;
    profile.LoadSecondsMax = 2.0;
    profile.FillRate = 0.7;
    profile.DisplayFailureRate = 0.2;
    profile.BannerFailureRate = 0.5;
    profile.DuplicateRate = 0.2;
    profile.LateRate = 0.3;
    profile.LateSecondsMin = 0.5;
    profile.LateSecondsMax = 8.0;
    profile.EarlyCloseRate = 0.3;
    return profile;
}

// A game's use of the network for five minutes of frames: it reloads whatever failed or closed
// from inside the callbacks, and every few seconds shows what it thinks is ready, unless an ad is up.
std::vector<Delivery> PlayWithTheNetwork(const Engine::SimulatedAdSdkSettings& i_Settings)
{
    return Record(i_Settings,
                  [](SimulatedAdSdk& sdk, Recorder& recorder)
                  {
                      // The reference is to the network inside Record, which outlives the recorder
                      // holding this hook. The first reward video load starts from Initialized,
                      // while interstitials start from the loop below.
                      recorder.OnEach = [&sdk](const Delivery& i_D)
                      {
                          if (i_D.Name == "InterstitialHidden" || i_D.Name == "InterstitialLoadFailed" ||
                              i_D.Name == "InterstitialDisplayFailed")
                              sdk.LoadInterstitial("I");
                          if (i_D.Name == "RewardedHidden" || i_D.Name == "RewardedLoadFailed" ||
                              i_D.Name == "RewardedDisplayFailed" || i_D.Name == "Initialized")
                              sdk.LoadRewardedAd("R");
                      };
                      sdk.InitializeSdk();
                      sdk.CreateBanner("B", Engine::eBannerPosition::BottomCenter);
                      double now = 0.0;
                      for (int second = 1; second <= 300; ++second)
                      {
                          // Sixty steps for each second, so callbacks are delivered during many
                          // short advances and commands given from inside them take effect between
                          // frames.
                          RunFrames(sdk, now, second);
                          now = second;
                          // Asks again without checking the state, which costs nothing: a load of
                          // a unit that is loading or ready is ignored.
                          if (second % 2 == 0)
                              sdk.LoadInterstitial("I");
                          if (sdk.FullScreenAd())
                              continue;
                          // Multiples of three go to the reward video and the remaining multiples
                          // of five to the interstitial. Seconds 3, 6, 9, 12 and 15 ask for a
                          // video, and 5, 10 and 20 for an interstitial. Readiness is not checked,
                          // so some shows fail and have their failure delivered.
                          if (second % 3 == 0)
                              sdk.ShowRewardedAd("R", "P");
                          else if (second % 5 == 0)
                              sdk.ShowInterstitial("I", "P");
                      }
                      sdk.SetListener(nullptr);
                  });
}
} // namespace

TEST(SimulatedAdSdk, SameSeedAndCommandsGiveTheSameCallbacksAtTheSameTimes)
{
    const auto first = PlayWithTheNetwork(HostSettings(FlakyProfile(), 7));
    const auto second = PlayWithTheNetwork(HostSettings(FlakyProfile(), 7));
    // Two empty or very short recordings would be equal as well, so the run must first prove to be
    // a busy one.
    ASSERT_GT(first.size(), 50u);
    EXPECT_EQ(first, second);
    // A different seed has to change the recording; otherwise the equality above would also hold
    // for a network that ignored its seed.
    EXPECT_NE(first, PlayWithTheNetwork(HostSettings(FlakyProfile(), 8))) << "the seed drives the draws";
}

TEST(SimulatedAdSdk, DuplicatedAndLateCallbacksKeepTheNetworksOwnTimeline)
{
    // The same commands run against three profiles, so whatever differs comes from the profile
    // alone.
    const auto script = [](SimulatedAdSdk& sdk, Recorder&) { InitLoadShow(sdk, true); };
    const auto plain = Record(HostSettings(PlainProfile()), script);

    Engine::AdNetworkProfile duplicating = PlainProfile();
    duplicating.DuplicateRate = 1.0;
    std::vector<Delivery> twice;
    // Builds the expected list by writing each plain record twice in a row. A copy has to follow
    // its original directly and at the same time, before the next callback.
    for (const Delivery& d : plain)
        twice.insert(twice.end(), {d, d});
    EXPECT_EQ(Record(HostSettings(duplicating), script), twice);

    // Held back callbacks change no state: the load is ready and the ad closes when it would.
    Engine::AdNetworkProfile late = PlainProfile();
    late.LateRate = 1.0;
    // Equal bounds make the delay exactly 2 s, so the expected times can be worked out by adding
    // 2.0.
    late.LateSecondsMin = late.LateSecondsMax = 2.0;
    std::vector<Delivery> shifted = plain;
    for (Delivery& d : shifted)
        d.At += 2.0;
    // Initialized now arrives at 3.0 and the loaded callback at 4.5, yet the load at 2.0 and the
    // show at 3.0 both succeed. The reward and hidden callbacks move from 8.0 to 10.0.
    EXPECT_EQ(Record(HostSettings(late), script), shifted);
}

TEST(SimulatedAdSdk, AFlakyNetworkDeliversRewardsAfterTheirHiddenAndCallbacksIntoTheNextShow)
{
    const auto deliveries = PlayWithTheNetwork(HostSettings(FlakyProfile(), 3));
    // Emplace keeps the first entry for a show, so a duplicated hidden callback changes nothing.
    // Only the presence of a show is asked for later, not the index.
    std::map<std::uint64_t, int> hiddenAt;
    int rewardsAfterHidden = 0, duplicates = 0, intoTheNextShow = 0, earlyCloses = 0;
    std::uint64_t latestShow = 0;
    std::map<std::uint64_t, int> rewards;
    for (size_t i = 0; i < deliveries.size(); ++i)
    {
        const Delivery& d = deliveries[i];
        // Counts only equal neighbours, which is enough to prove that duplicates occur.
        if (i > 0 && deliveries[i - 1] == d)
            ++duplicates;
        // Initialisation, loads and banners carry show number 0 and belong to no show, so they
        // take no part in the checks that follow.
        if (d.ShowId == 0)
            continue;
        // A callback for show 4 that comes after one for show 5 is counted here. The latest number
        // is kept as a maximum, so that late callback does not set it back to 4.
        if (d.ShowId < latestShow)
            ++intoTheNextShow;
        latestShow = std::max(latestShow, d.ShowId);
        if (d.Name == "RewardedHidden" || d.Name == "InterstitialHidden")
            hiddenAt.emplace(d.ShowId, static_cast<int>(i));
        if (d.Name == "Reward")
        {
            ++rewards[d.ShowId];
            // Looks only at the hidden callbacks met so far in delivery order, so a reward counts
            // when its ad was reported hidden before it.
            if (hiddenAt.count(d.ShowId) != 0)
                ++rewardsAfterHidden;
        }
    }
    // A second pass, because a reward may come after its hidden callback: whether a show had none
    // is known only once the whole recording has been read.
    for (const Delivery& d : deliveries)
        if (d.Name == "RewardedHidden" && rewards.count(d.ShowId) == 0)
            ++earlyCloses;
    // The checks ask only that each case turns up at least once in this run. The seed is fixed, so
    // the counts stay the same until the profile, the script or the network's draws change.
    EXPECT_GT(duplicates, 0);
    EXPECT_GT(rewardsAfterHidden, 0);
    EXPECT_GT(intoTheNextShow, 0);
    EXPECT_GT(earlyCloses, 0);
}

TEST(SimulatedAdSdk, MediationDebuggerWritesOneInfoLine)
{
    // Created before the network, so that the capture is in place for whatever the network logs.
    Testing::LogCapture log;
    SimulatedAdSdk sdk(HostSettings(PlainProfile()));
    sdk.ShowMediationDebugger();
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the rest of the line open.
    EXPECT_EQ(lines[0].rfind("info Simulated ad network, profile 'plain'", 0), 0u) << lines[0];
}

namespace
{
// Takes the settings by value and returns the changed copy, so it can wrap HostSettings directly
// and leave the caller's own settings alone.
Engine::SimulatedAdSdkSettings DeliveredByCaller(Engine::SimulatedAdSdkSettings i_Settings)
{
    i_Settings.Delivery = Engine::eAdSdkDelivery::Caller;
    return i_Settings;
}
} // namespace

// Without a worker thread the caller's AdvanceTo delivers the same timeline: same callbacks, same
// times, same order, callbacks into the network included.
TEST(SimulatedAdSdk, DeliveryByTheCallerMatchesTheWorkersTimeline)
{
    const auto viaCaller = PlayWithTheNetwork(DeliveredByCaller(HostSettings(FlakyProfile(), 3)));
    ASSERT_GT(viaCaller.size(), 50u);
    // Comparing records ignores the thread, which lets a run on the worker equal a run on the
    // caller. The loop after this therefore checks the thread separately.
    EXPECT_EQ(viaCaller, PlayWithTheNetwork(HostSettings(FlakyProfile(), 3)));
    for (const Delivery& d : viaCaller)
        EXPECT_EQ(d.Thread, std::this_thread::get_id()) << d;

    const auto script = [](SimulatedAdSdk& sdk, Recorder&) { InitLoadShow(sdk, true); };
    EXPECT_EQ(Record(DeliveredByCaller(HostSettings(PlainProfile())), script),
              Record(HostSettings(PlainProfile()), script));
}

TEST(SimulatedAdSdk, DeliveryByTheCallerOnTheRealTimeClockHappensInAdvanceOnceDue)
{
    Engine::AdNetworkProfile profile = PlainProfile();
    // Initialisation is due at once, so the empty recording below shows that a callback waits for
    // AdvanceTo even when its time has come.
    profile.InitSeconds = 0.0;
    Engine::SimulatedAdSdkSettings settings = DeliveredByCaller(HostSettings(profile));
    // Replaces the host clock that HostSettings chose, while delivery by the caller stays.
    settings.Clock = Engine::eAdSdkClock::RealTime;
    SimulatedAdSdk sdk(settings);
    Recorder recorder(sdk);
    sdk.SetListener(&recorder);
    sdk.InitializeSdk();
    EXPECT_EQ(recorder.Count(), 0u) << "nothing arrives outside AdvanceTo";
    sdk.AdvanceTo(0.0); // the argument is the host's clock: the real-time clock goes by itself
    ASSERT_EQ(recorder.Names(), std::vector<std::string>{"Initialized"});
    EXPECT_EQ(recorder.Deliveries()[0].Thread, std::this_thread::get_id());
    sdk.LoadInterstitial("I");
    sdk.AdvanceTo(0.0);
    EXPECT_FALSE(sdk.IsInterstitialReady("I")) << "the load takes its half second of real time";
    // Only Initialized has arrived, so the pending load has reported neither success nor failure.
    EXPECT_EQ(recorder.Count(), 1u);
    sdk.SetListener(nullptr);
}

TEST(SimulatedAdSdk, DeliveryByTheCallerLetsACallbackUnsetTheListenerOrCallBack)
{
    Engine::AdNetworkProfile profile = PlainProfile();
    // Each callback comes twice, so a second delivery is already waiting when the hook removes the
    // listener.
    profile.DuplicateRate = 1.0;
    SimulatedAdSdk sdk(DeliveredByCaller(HostSettings(profile)));
    Recorder recorder(sdk);
    recorder.OnEach = [&sdk](const Delivery& i_D)
    {
        // Runs twice, but the second call finds the unit loading and does nothing, so there is one
        // load, and it is ready at 1.0 + 0.5 = 1.5. Both commands in this hook enter the network
        // again on the thread that is still inside AdvanceTo.
        if (i_D.Name == "Initialized")
            sdk.LoadInterstitial("I");
        if (i_D.Name == "InterstitialLoaded")
            sdk.SetListener(nullptr);
    };
    sdk.SetListener(&recorder);
    sdk.InitializeSdk();
    sdk.AdvanceTo(5.0);
    EXPECT_EQ(recorder.Names(),
              (std::vector<std::string>{"Initialized", "Initialized", "InterstitialLoaded"}))
        << "the duplicate of the load found no listener";
    // The load counts as ready although its listener is gone: the network keeps its state apart
    // from who is told about it.
    EXPECT_TRUE(sdk.IsInterstitialReady("I"));
}
