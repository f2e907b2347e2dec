#include "RaiseCheck.h"
#include "UiWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsManager.h"
#include "game/ui/buttons/ExtendedButton_RV.h"

#include <string>
#include <vector>

using namespace KestruneSDKSlim;
using Reason = eButtonInteractivityChangeReason;

static_assert(!Raisable<decltype(AdsManager::OnRewardVideoAvailabilityChange()), bool>);

namespace
{
template <typename T> struct FadeWorld : UiWorld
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
        Ads = AdsManager::Instance(); // each world's starts with no video loaded
    }

    T* Button = nullptr;
    Engine::CanvasGroup* Group = nullptr;
    AdsManager* Ads = nullptr;
};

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
    w.Seconds(0.35f);
    EXPECT_TRUE(w.Button->IsInteractable());
    EXPECT_GT(w.Group->Alpha, 0.2f);
    EXPECT_LT(w.Group->Alpha, 0.8f);
    w.Seconds(0.5f);
    EXPECT_EQ(w.Group->Alpha, 1.0f);
    w.Button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(w.Button->FadeDelayID(), w.Button->FadeAnimID());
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
    w.Ads->SetRewardVideoLoaded(true);
    EXPECT_TRUE(w.Button->IsInteractable());
    w.Ads->SetRewardVideoLoaded(false);
    EXPECT_FALSE(w.Button->IsInteractable());
    EXPECT_EQ(heard, (std::vector<std::pair<bool, Reason>>{{true, Reason::RV_Availability},
                                                           {false, Reason::RV_Availability}}));
    EXPECT_EQ(w.Button->CurrentLook(), eButtonState::Disabled);

    w.Button->SetInteractable(false);
    w.Ads->SetRewardVideoLoaded(true);
    EXPECT_FALSE(w.Button->IsInteractable()) << "an explicit SetInteractable(false) stops the following";
    w.Button->SetInteractable(true);
    EXPECT_TRUE(w.Button->IsInteractable()) << "and true starts it again, while a video is loaded";
}

struct ClickCase
{
    const char* Name;
    bool Loaded;
    bool Watched; // how the video ends, when one starts
    bool DisableAfterShown;
    eRewardVideoCallResult Result;
    bool InteractableAfterClose;
    bool FollowsAfter;
};

TEST(RewardButton, ClickPlaysAVideoAndTheEndDecidesWhatFollows)
{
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
        w.Ads->SetRewardVideoLoaded(c.Loaded);
        w.Button->DeliverClick();
        EXPECT_FALSE(w.Button->IsInteractable()) << c.Name << ": blocked while the video plays";
        EXPECT_EQ(w.Button->IsShowingAd(), c.Result == eRewardVideoCallResult::Success) << c.Name;
        EXPECT_EQ(w.Button->CurrentLook(), eButtonState::Disabled) << c.Name << ": DisableVisualOnClick";
        if (c.Result == eRewardVideoCallResult::Success)
        {
            EXPECT_EQ(w.Ads->LastRewardVideoPlacement(), "LevelCompleted_ClaimRV") << c.Name;
            w.Ads->FinishRewardVideo(c.Watched);
        }
        std::vector<std::string> expected{"result " + std::to_string(static_cast<int>(c.Result))};
        if (c.Result == eRewardVideoCallResult::Success)
            expected.push_back(c.Watched ? "success" : "fail");
        EXPECT_EQ(log, expected) << c.Name;
        EXPECT_FALSE(w.Button->IsShowingAd()) << c.Name;
        EXPECT_EQ(w.Button->IsInteractable(), c.InteractableAfterClose) << c.Name;
        EXPECT_EQ(w.Button->IsFollowingAvailability(), c.FollowsAfter) << c.Name;

        // The next availability change reaches only a button that still follows.
        w.Ads->SetRewardVideoLoaded(!c.Loaded);
        w.Ads->SetRewardVideoLoaded(true);
        EXPECT_EQ(w.Button->IsInteractable(), c.FollowsAfter) << c.Name;
    }
}

TEST(RewardButton, AFadedButtonWaitsForItsDelayEvenWithAVideoLoaded)
{
    FadeWorld<ExtendedButton_RV> w;
    w.Ads->SetRewardVideoLoaded(true);
    w.Button->Setup(k_Fade, {}, {}, {}, "None");
    EXPECT_FALSE(w.Button->IsInteractable());
    EXPECT_FALSE(w.Button->IsFollowingAvailability());
    w.Ads->SetRewardVideoLoaded(false);
    w.Ads->SetRewardVideoLoaded(true);
    EXPECT_FALSE(w.Button->IsInteractable()) << "availability is not followed during the delay";
    w.Seconds(1.1f);
    EXPECT_TRUE(w.Button->IsFollowingAvailability());
    EXPECT_TRUE(w.Button->IsInteractable());
}

TEST(RewardButton, ResetStopsFollowingAvailability)
{
    FadeWorld<ExtendedButton_RV> w;
    w.Button->Setup({}, {}, {}, "None");
    w.Button->ResetState();
    EXPECT_FALSE(w.Button->IsFollowingAvailability());
    w.Ads->SetRewardVideoLoaded(true);
    EXPECT_FALSE(w.Button->IsInteractable());
    EXPECT_EQ(AdsManager::OnRewardVideoAvailabilityChange().ListenerCount(), 0u);
}
