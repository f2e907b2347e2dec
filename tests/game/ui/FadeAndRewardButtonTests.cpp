/*
 * Drives the fade and reward-video buttons in a small UI world with a fake ad SDK behind the real
 * ads manager. A test calls Setup on the button, changes what the SDK has loaded or ends its
 * video, runs time forward, and then reads the button's state and the callbacks it heard.
 * Availability reaches a button only through the manager's static event at its timed check, so the
 * helpers run time after each change. Several tests count that event's listeners to prove that a
 * button lets go of it.
 */
#include "FakeAdSdk.h"
#include "RaiseCheck.h"
#include "UiWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/ui/buttons/ExtendedButton_RV.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;
using Reason = eButtonInteractivityChangeReason;

// Checked at compile time: the type that the public accessor hands out must not let a caller raise
// the event with a bool.
static_assert(!Raisable<decltype(AdsManager::OnRewardVideoAvailabilityChange()), bool>);

namespace
{
// Outlives the world, whose ads adapter lets go of it when the scene goes.
struct AdSdkHolder
{
    FakeAdSdk Sdk;
};

// AdSdkHolder comes first in the base list, so the SDK is built before the UiWorld and destroyed
// after it.
template <typename T> struct FadeWorld : AdSdkHolder, UiWorld
{
    FadeWorld()
    {
        Author("Button",
               [this](Engine::GameObject& i_Object)
               {
                   Engine::Image& image = i_Object.AddComponent<Engine::Image>();
                   Group = &i_Object.AddComponent<Engine::CanvasGroup>();
                   Button = &i_Object.AddComponent<T>();
                   Button->m_OriginalImage = &image;
                   Button->m_AlphaGroup = Group;
               });
        // The button exists before the ads start, but no test has called Setup on it yet, so each
        // test chooses when it begins to listen.
        Ads = &StartAds(*this, Sdk); // no video loaded yet
    }

    // The network fills or loses its reward video; the manager tells at its next check.
    void SetRewardVideoLoaded(bool i_Loaded)
    {
        Sdk.RewardedReady = i_Loaded;
        // The manager polls on a timer, so time runs one whole period plus a small margin; with
        // less, the change might not have been noticed yet.
        Seconds(AdsManager::k_RVAvailbilityCounterCheckerTimer + 0.05f);
    }

    // The video on screen ends, watched to its reward or closed early, as the network reports it.
    void FinishRewardVideo(bool i_Watched)
    {
        Sdk.EndRewardVideo(i_Watched);
        Seconds(0.1f);
    }

    T* Button = nullptr;
    Engine::CanvasGroup* Group = nullptr;
    AdsManager* Ads = nullptr;
};

// A delay of 1 second, then a linear fade of half a second. The waits in the tests below are
// worked out from these two numbers.
const TweenData k_Fade{1.0f, 0.5f, Engine::eEase::Linear, 1};

// Clicks as the engine does, even when not interactable: Press checks, and a test cannot tap a
// disabled button.
struct ClickableRewardButton : ExtendedButton_RV
{
    void DeliverClick() { m_OnClick.Raise(); }
};
} // namespace

TEST(FadeButton, AppearsLateAndTurnsInteractableWhenTheDelayEnds)
{
    FadeWorld<ExtendedButton_FadeAnim> w;
    int clicks = 0;
    w.Button->Setup(k_Fade, [&] { ++clicks; });
    EXPECT_FALSE(w.Button->IsInteractable());
    EXPECT_EQ(w.Group->Alpha, 0.0f);
    w.Seconds(0.9f);
    EXPECT_FALSE(w.Button->IsInteractable());
    EXPECT_EQ(w.Group->Alpha, 0.0f) << "the fade waits for the delay too";
    // Now 1.25 s after Setup: the 1 s delay is over and the fade is 0.25 s into its 0.5 s, so
    // alpha is near 0.5. The bounds are wide because time moves in frames.
    w.Seconds(0.35f);
    EXPECT_TRUE(w.Button->IsInteractable());
    EXPECT_GT(w.Group->Alpha, 0.2f);
    EXPECT_LT(w.Group->Alpha, 0.8f);
    w.Seconds(0.5f);
    EXPECT_EQ(w.Group->Alpha, 1.0f);
    w.Button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(w.Button->FadeDelayID(), w.Button->FadeAnimID());
    // The fade's ID is the delay's ID written twice in decimal, so a delay ID of 12 would give
    // 1212. This keeps the two apart while both derive from one number.
    EXPECT_EQ(std::to_string(w.Button->FadeAnimID()),
              std::to_string(w.Button->FadeDelayID()) + std::to_string(w.Button->FadeDelayID()));
}

TEST(FadeButton, ResetCompletesThePendingDelayAndFadeAtOnce)
{
    FadeWorld<ExtendedButton_FadeAnim> w;
    w.Button->Setup(k_Fade);
    w.Seconds(0.2f);
    w.Button->ResetState();
    EXPECT_EQ(w.Group->Alpha, 1.0f);
    EXPECT_FALSE(w.Button->IsInteractable()) << "the reset ends non-interactable";
    EXPECT_FALSE(w.Button->IsSetup());
    // Well past the 1 s delay, so a delayed call that had survived the reset would have fired by
    // now.
    w.Seconds(2.0f);
    EXPECT_FALSE(w.Button->IsInteractable()) << "no delayed call is left to turn it on";
}

TEST(RewardButton, FollowsAvailabilityFromItsSetup)
{
    FadeWorld<ExtendedButton_RV> w;
    std::vector<std::pair<bool, Reason>> heard;
    w.Button->Setup({}, {}, {}, "LevelCompleted_ClaimRV",
                    [&](bool i_Value, Reason i_Reason) { heard.emplace_back(i_Value, i_Reason); });
    EXPECT_FALSE(w.Button->IsInteractable()) << "nothing is loaded";
    w.SetRewardVideoLoaded(true);
    EXPECT_TRUE(w.Button->IsInteractable());
    w.SetRewardVideoLoaded(false);
    EXPECT_FALSE(w.Button->IsInteractable());
    // Exactly two entries: Setup with nothing loaded leaves the button off without reporting a
    // change, and each later switch is reported once with its reason.
    EXPECT_EQ(heard, (std::vector<std::pair<bool, Reason>>{{true, Reason::RV_Availability},
                                                           {false, Reason::RV_Availability}}));
    EXPECT_EQ(w.Button->CurrentLook(), eButtonState::Disabled);

    w.Button->SetInteractable(false);
    w.SetRewardVideoLoaded(true);
    EXPECT_FALSE(w.Button->IsInteractable()) << "an explicit SetInteractable(false) stops the following";
    w.Button->SetInteractable(true);
    EXPECT_TRUE(w.Button->IsInteractable()) << "and true starts it again, while a video is loaded";
}

// One row of the click test: what is loaded, how the video ends, and what the button must look
// like afterwards.
struct ClickCase
{
    const char* Name;
    bool Loaded;
    bool Watched; // how the video ends, when one starts
    bool DisableAfterShown;
    // Also selects the path in the test: only Success has a video to finish and a success or fail
    // callback to expect.
    eRewardVideoCallResult Result;
    bool InteractableAfterClose;
    // Whether the button still listens to availability. The test ends with a video loaded, so this
    // is also the interactivity expected at the very end.
    bool FollowsAfter;
};

TEST(RewardButton, ClickPlaysAVideoAndTheEndDecidesWhatFollows)
{
    // DisableAfterShown matters only for a watched video: closed early, the button comes back
    // although the flag is set. In "watched, stays" the button is off right after the close but
    // still follows, so the next loaded video turns it on.
    const ClickCase cases[] = {
        {"watched", true, true, true, eRewardVideoCallResult::Success, false, false},
        {"watched, stays", true, true, false, eRewardVideoCallResult::Success, false, true},
        {"closed early", true, false, true, eRewardVideoCallResult::Success, true, true},
        {"nothing loaded", false, false, true, eRewardVideoCallResult::RewardVideoIsNotAvailable, false,
         true},
    };
    for (const ClickCase& c : cases)
    {
        FadeWorld<ClickableRewardButton> w;
        w.Button->DisableButtonAfterAdShown = c.DisableAfterShown;
        std::vector<std::string> log;
        w.Button->Setup([&](eRewardVideoCallResult i_Result)
                        { log.push_back("result " + std::to_string(static_cast<int>(i_Result))); },
                        [&] { log.push_back("success"); }, [&] { log.push_back("fail"); },
                        "LevelCompleted_ClaimRV");
        w.SetRewardVideoLoaded(c.Loaded);
        // Raised directly because in the "nothing loaded" row the button is disabled and Press
        // would not let the click through.
        w.Button->DeliverClick();
        EXPECT_FALSE(w.Button->IsInteractable()) << c.Name << ": blocked while the video plays";
        EXPECT_EQ(w.Button->IsShowingAd(), c.Result == eRewardVideoCallResult::Success) << c.Name;
        EXPECT_EQ(w.Button->CurrentLook(), eButtonState::Disabled) << c.Name << ": DisableVisualOnClick";
        if (c.Result == eRewardVideoCallResult::Success)
        {
            // Proves that the placement name given to Setup travels to the SDK together with the
            // ad unit, and that one click shows one video.
            EXPECT_EQ(w.Sdk.Count("ShowRewardedAd " + ShippedAdUnits::RewardVideo() + " LevelCompleted_ClaimRV"), 1)
                << c.Name;
            w.FinishRewardVideo(c.Watched);
        }
        std::vector<std::string> expected{"result " + std::to_string(static_cast<int>(c.Result))};
        if (c.Result == eRewardVideoCallResult::Success)
            expected.push_back(c.Watched ? "success" : "fail");
        // Comparing whole vectors also fixes the order and the count: the call's result comes
        // first, then one of success or fail, and neither when no video started.
        EXPECT_EQ(log, expected) << c.Name;
        EXPECT_FALSE(w.Button->IsShowingAd()) << c.Name;
        EXPECT_EQ(w.Button->IsInteractable(), c.InteractableAfterClose) << c.Name;
        EXPECT_EQ(w.Button->IsFollowingAvailability(), c.FollowsAfter) << c.Name;

        // The next availability change reaches only a button that still follows.
        w.SetRewardVideoLoaded(false);
        // Unloading first makes this load a real change even if a video was still available after
        // the close.
        w.SetRewardVideoLoaded(true);
        EXPECT_EQ(w.Button->IsInteractable(), c.FollowsAfter) << c.Name;
    }
}

TEST(RewardButton, AFadedButtonWaitsForItsDelayEvenWithAVideoLoaded)
{
    FadeWorld<ExtendedButton_RV> w;
    // Long enough for availability to change twice during the delay.
    const TweenData longFade{5.0f, 0.5f, Engine::eEase::Linear, 1};
    w.SetRewardVideoLoaded(true);
    w.Button->Setup(longFade, {}, {}, {}, "None");
    EXPECT_FALSE(w.Button->IsInteractable());
    EXPECT_FALSE(w.Button->IsFollowingAvailability());
    w.SetRewardVideoLoaded(false);
    w.SetRewardVideoLoaded(true);
    EXPECT_FALSE(w.Button->IsInteractable()) << "availability is not followed during the delay";
    // The two changes after Setup already took twice the checker period plus 0.1 s. They must stay
    // under the 5 s delay and this extra second must pass it, so a different checker period needs
    // a different longFade.
    w.Seconds(1.0f);
    EXPECT_TRUE(w.Button->IsFollowingAvailability());
    EXPECT_TRUE(w.Button->IsInteractable());
}

TEST(RewardButton, ResetStopsFollowingAvailability)
{
    FadeWorld<ExtendedButton_RV> w;
    // Taken before Setup as a baseline, because other objects may listen to the same static event.
    const size_t listeners = AdsManager::OnRewardVideoAvailabilityChange().ListenerCount();
    w.Button->Setup({}, {}, {}, "None");
    w.Button->ResetState();
    EXPECT_FALSE(w.Button->IsFollowingAvailability());
    w.SetRewardVideoLoaded(true);
    EXPECT_FALSE(w.Button->IsInteractable());
    EXPECT_EQ(AdsManager::OnRewardVideoAvailabilityChange().ListenerCount(), listeners);
}

// A button set up while its object is still asleep (a screen arranging a hidden part) and then
// destroyed with it never woke, so it gets no OnDestroy: it must let go of the ads event anyway.
TEST(RewardButton, ASetUpButtonDestroyedBeforeItWokeStopsListening)
{
    FadeWorld<ExtendedButton_RV> w;
    const size_t listeners = AdsManager::OnRewardVideoAvailabilityChange().ListenerCount();
    Engine::GameObject& asleep = w.Scenes->ActiveScene().CreateObject("Asleep", w.Canvas);
    // Must come before AddComponent, so that the button is added to an inactive object and does
    // not wake.
    asleep.SetActive(false);
    asleep.AddComponent<ExtendedButton_RV>().Setup({}, {}, {}, "None");
    // Setup subscribes even while the object sleeps; without this check the test could pass with a
    // button that never listened.
    EXPECT_EQ(AdsManager::OnRewardVideoAvailabilityChange().ListenerCount(), listeners + 1);
    w.Scenes->DestroyImmediate(asleep);
    EXPECT_EQ(AdsManager::OnRewardVideoAvailabilityChange().ListenerCount(), listeners);
    w.SetRewardVideoLoaded(true); // raising reaches no destroyed button
}

TEST(RewardButton, AVideoThatClosesAfterAResetPaysNothingIntoTheNextSetup)
{
    FadeWorld<ClickableRewardButton> w;
    std::vector<std::string> log;
    w.Button->Setup({}, [&] { log.push_back("first success"); }, {}, "LevelCompleted_ClaimRV");
    w.SetRewardVideoLoaded(true);
    w.Button->DeliverClick();
    // An assertion, because the rest proves nothing unless a video is really out when the reset
    // comes.
    ASSERT_TRUE(w.Button->IsShowingAd());
    // The screen resets and sets its button up again while the video is still out.
    w.Button->ResetState();
    w.Button->Setup({}, [&] { log.push_back("second success"); }, {}, "LevelCompleted_ClaimRV");
    w.FinishRewardVideo(true);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}
