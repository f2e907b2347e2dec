// The level-end screens on the real scene, answered through their buttons, with a scripted ad
// network: what they show, what they pay and when the game resets.
#include "FakeAdSdk.h"
#include "UiWorld.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "game/ads/AdsManager.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/scene/ui/UiKit.h"
#include "game/themes/PaletteTint.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/screens/levelend/Button_ClaimMoney_RV_1.h"
#include "game/ui/screens/levelend/Screen_LevelCompleted.h"
#include "game/ui/screens/levelend/Screen_LevelFailed.h"
#include "game/ui/screens/levelend/Screen_LevelFailedwithRevive.h"
#include "game/util/animators/Rotator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;
using Collectable::CollectableStorage;

namespace
{
// Outlives the world, whose ads adapter lets go of it when the scene goes.
struct EndAdSdkHolder
{
    FakeAdSdk Sdk;
};

struct LevelEndWorld : EndAdSdkHolder, UiWorld
{
    LevelEndWorld()
    {
        StartAds(*this, Sdk);
        m_Subscriptions.emplace_back(GameManagerBase::OnGameReset(), [this] { ++Resets; });
    }

    GameManager& Game() { return *GameManager::Instance(); }
    MenuManagerBase& Menus() { return *MenuManagerBase::Instance(); }
    Screen_LevelCompleted& Completed() { return *Menus().GetMenuScreen<Screen_LevelCompleted>(); }
    Screen_LevelFailedwithRevive& Revive() { return *Menus().GetMenuScreen<Screen_LevelFailedwithRevive>(); }
    Button_ClaimMoney_RV_1& Claim() { return *Completed().ClaimControl(); }
    static int Coins() { return CollectableStorage::CoinsAmount(); }

    // The level track: skin i at i_Levels[i] (the last level for the skins after them), every
    // other item at level 0. The catalogue keeps its items, which the characters wear.
    void UseSkinLevels(const std::vector<int>& i_Levels)
    {
        for (auto& [type, shop] : Config().Shop.Shops.ShopData)
        {
            std::vector<Shop::ItemData> items = shop.Items();
            for (size_t i = 0; i < items.size(); ++i)
                items[i].RequiredLevel =
                    type == Shop::eItemType::Skin ? i_Levels[std::min(i, i_Levels.size() - 1)] : 0;
            shop.SetItems(std::move(items));
            shop.Normalise();
        }
    }

    void SetVideoLoaded(bool i_Loaded)
    {
        Sdk.RewardedReady = i_Loaded;
        Seconds(AdsManager::k_RVAvailbilityCounterCheckerTimer + 0.05f);
    }

    // Completes level i_Level and lets the screen fade in and fill its bar.
    void Win(int i_Level)
    {
        StorageManager::Instance()->SetCurrentLevel(i_Level);
        Game().StartGame();
        Frames(1);
        Game().LevelCompleted();
        Seconds(0.4f + Completed().m_FillDuration + 0.2f);
    }

    // Loses the level with the continue offer open.
    void LoseWithOffer()
    {
        Game().SetMaxContinueAmount(1);
        Game().StartGame();
        Frames(1);
        Game().GameOver(false);
    }

    // The video on screen ends, watched to its reward or closed early, as the network reports it.
    void FinishVideo(bool i_Watched)
    {
        Sdk.EndRewardVideo(i_Watched);
        Seconds(0.1f);
    }

    // Turns the needle to i_Degrees and holds it there.
    void HoldNeedle(float i_Degrees)
    {
        Claim().m_RewardArrowRotator->PauseAnimation();
        Claim().m_RewardArrowTransform->SetLocalRotation(
            Engine::Quaternion(glm::radians(Engine::Vector3(0.0f, 0.0f, i_Degrees))));
        Frames(1);
    }

    int Resets = 0;

private:
    std::vector<Engine::ScopedSubscription> m_Subscriptions;
};

bool Shown(const Engine::GameObject* i_Object)
{
    return i_Object && i_Object->ActiveInHierarchy();
}
} // namespace

// The bar toward the next skin after a win, with skins at levels 10 and 14: each level adds a
// quarter, and completing level 14 fills it, blocks the coin answers at once and offers the skin
// once the fill is over.
TEST(LevelCompletedScreen, FillsTheSkinBarAndOffersTheSkinOnItsLevel)
{
    struct Case
    {
        int Completed;
        float Fill;
        const char* Text;
        bool Complete;
    };
    for (const Case& c :
         {Case{12, 0.5f, "50%", false}, Case{11, 0.25f, "25%", false}, Case{14, 1.0f, "100%", true}})
    {
        SCOPED_TRACE(c.Completed);
        LevelEndWorld w;
        w.UseSkinLevels({0, 10, 14, 20});
        StorageManager::Instance()->SetCurrentLevel(c.Completed);
        w.Game().StartGame();
        w.Frames(1);
        w.Game().LevelCompleted();
        Screen_LevelCompleted& screen = w.Completed();
        EXPECT_EQ(screen.LevelNumber()->GetText(), "LEVEL " + std::to_string(c.Completed));
        w.Seconds(0.3f);
        ASSERT_TRUE(w.Menus().IsScreenOpened("Screen_LevelCompleted"));
        EXPECT_FLOAT_EQ(screen.FillProgression(), c.Fill);
        if (c.Complete)
        {
            EXPECT_FALSE(screen.ClaimVideoButton()->IsInteractable())
                << "blocked as soon as the bar will be full";
            EXPECT_FALSE(screen.NoThanks()->IsInteractable());
            EXPECT_FALSE(Shown(screen.CompleteRoot())) << "not before the fill is over";
        }
        w.Seconds(screen.m_FillDuration + 0.1f);
        EXPECT_FLOAT_EQ(screen.RewardSkinFill()->FillAmount, c.Fill);
        EXPECT_EQ(screen.FillProgressionText()->GetText(), c.Text);
        EXPECT_EQ(Shown(screen.CompleteRoot()), c.Complete);
        EXPECT_EQ(Shown(screen.GetSkinButton() ? &screen.GetSkinButton()->GetGameObject() : nullptr),
                  c.Complete);
        EXPECT_EQ(Shown(screen.TitleNewSkin()), c.Complete);
        EXPECT_EQ(Shown(screen.ProgressRoot()), !c.Complete);
        EXPECT_EQ(Shown(&screen.ClaimControl()->GetGameObject()), !c.Complete);
        EXPECT_FALSE(Shown(screen.CashRoot()));
        EXPECT_TRUE(screen.RewardSkinFill()->Sprite) << "the reward's picture is shown";
    }
}

// With no skin left to earn the coins are the whole reward; declining the video pays the 90 base
// coins, and the screen then closes and the next level loads.
TEST(LevelCompletedScreen, CashLayoutWithNothingToEarnPaysTheBaseCoinsAndLoadsTheNextLevel)
{
    LevelEndWorld w;
    w.UseSkinLevels({0, 2});
    w.Win(5);
    Screen_LevelCompleted& screen = w.Completed();
    EXPECT_TRUE(Shown(screen.CashRoot()));
    EXPECT_FALSE(Shown(screen.ProgressRoot()));
    EXPECT_TRUE(Shown(&screen.ClaimControl()->GetGameObject()));
    EXPECT_FALSE(screen.NoThanks()->IsInteractable()) << "the refusal comes late";
    w.Seconds(2.5f);
    ASSERT_TRUE(screen.NoThanks()->IsInteractable());
    const int before = w.Coins();
    screen.NoThanks()->Press();
    w.Seconds(4.0f);
    EXPECT_EQ(w.Coins(), before + Screen_LevelCompleted::k_BaseMoney);
    EXPECT_EQ(w.Resets, 1);
    EXPECT_EQ(w.Game().GameState, eGameState::Idle);
    EXPECT_EQ(StorageManager::Instance()->CurrentLevel(), 6);
    EXPECT_FALSE(w.Menus().IsScreenOpened("Screen_LevelCompleted"));
}

// The multiplier follows the segment the needle points at (the dial's authored boundaries), and
// the claim pays for the segment it showed when the video started, wherever the needle went since.
TEST(LevelCompletedScreen, NeedlePicksTheMultiplierAndTheClaimPaysTheOneAtTheVideosStart)
{
    LevelEndWorld w;
    w.UseSkinLevels({0, 2});
    w.SetVideoLoaded(true);
    w.Win(5);
    Button_ClaimMoney_RV_1& claim = w.Claim();
    EXPECT_TRUE(claim.m_RewardArrowRotator->IsPlaying()) << "the needle swings while a video is ready";
    const Collectable::CollectableSender& shown = *claim.m_MultipliedCoinSender;
    struct Case
    {
        float Degrees;
        int Multiplier;
    };
    // Outside the dial nothing changes: the last pick holds.
    for (const Case& c : {Case{60.0f, 2}, Case{25.0f, 3}, Case{0.0f, 4}, Case{-45.0f, 5}, Case{-85.0f, 5},
                          Case{9.0f, 4}, Case{11.0f, 3}})
    {
        w.HoldNeedle(c.Degrees);
        EXPECT_EQ(claim.m_MoneyMultiplier, c.Multiplier) << c.Degrees;
        EXPECT_EQ(shown.CollectableAmount(), 90 * c.Multiplier) << c.Degrees;
    }

    w.HoldNeedle(0.0f);
    ASSERT_EQ(claim.m_LastMultiplierPick, 2);
    const int before = w.Coins();
    claim.m_ClaimRV->Press();
    EXPECT_EQ(w.Sdk.Count("ShowRewardedAd " + ShippedAdUnits::RewardVideo() + " LevelCompleted_ClaimRV"), 1);
    // The buttons come back while the video still plays and the needle swings on.
    w.Seconds(3.5f);
    EXPECT_TRUE(claim.m_RewardArrowRotator->IsPlaying());
    w.HoldNeedle(60.0f);
    w.FinishVideo(true);
    EXPECT_EQ(claim.m_MoneyMultiplier, 4);
    w.Seconds(5.0f);
    EXPECT_EQ(w.Coins(), before + 360);
    EXPECT_EQ(w.Resets, 1);
}

// A claim video closed early: while the button can still be used the needle swings on and the
// multiplier stays; when it cannot, the multiplier returns to 2 and the needle to its start.
TEST(LevelCompletedScreen, AnUnwatchedClaimVideoKeepsOrResetsTheNeedleByTheButtonsState)
{
    for (const bool stillUsable : {true, false})
    {
        SCOPED_TRACE(stillUsable ? "usable" : "not usable");
        LevelEndWorld w;
        w.UseSkinLevels({0, 2});
        w.SetVideoLoaded(true);
        w.Win(5);
        Button_ClaimMoney_RV_1& claim = w.Claim();
        w.HoldNeedle(25.0f);
        claim.m_RewardArrowRotator->ContinueAnimation();
        claim.m_ClaimRV->Press();
        if (stillUsable)
            w.Seconds(3.5f); // the block ends with a video ready
        else
            w.Sdk.RewardedReady = false;
        ASSERT_EQ(claim.m_ClaimRV->IsInteractable(), stillUsable);
        const int multiplier = claim.m_MoneyMultiplier;
        const int before = w.Coins();
        w.FinishVideo(false);
        EXPECT_EQ(w.Coins(), before) << "nothing paid";
        if (stillUsable)
        {
            EXPECT_EQ(claim.m_MoneyMultiplier, multiplier);
            EXPECT_TRUE(claim.m_RewardArrowRotator->IsPlaying());
            const float angle = claim.ArrowAngle();
            w.Frames(10);
            EXPECT_NE(claim.ArrowAngle(), angle) << "still swinging";
        }
        else
        {
            EXPECT_EQ(claim.m_MoneyMultiplier, 2);
            EXPECT_EQ(claim.m_LastMultiplierPick, 0);
            EXPECT_NEAR(claim.ArrowAngle(), claim.m_MultiplierAngles.front(), 0.01f) << "back at its start";
        }
        EXPECT_TRUE(w.Menus().IsScreenOpened("Screen_LevelCompleted"))
            << "the screen waits for another answer";
    }
}

// Whatever order the answers and the network's reports come in, a level pays one reward, once,
// and resets the game once.
TEST(LevelCompletedScreen, EveryRewardIsPaidExactlyOnceWhateverTheOrder)
{
    struct Case
    {
        const char* Name;
        std::vector<int> Skins;
        int Level;
        std::function<void(LevelEndWorld&)> Answer;
        int Paid;
        bool Unlocked;
    };
    const auto noThanks = [](LevelEndWorld& w) { w.Completed().NoThanks()->Press(); };
    const Case cases[] = {
        {"no thanks during the claim video, its reward later",
         {0, 2},
         5,
         [&](LevelEndWorld& w)
         {
             w.HoldNeedle(60.0f);
             w.Claim().m_ClaimRV->Press();
             w.Seconds(3.5f);
             noThanks(w);
             w.FinishVideo(true);
         },
         90,
         false},
        {"claim rewarded, then no thanks tapped",
         {0, 2},
         5,
         [&](LevelEndWorld& w)
         {
             w.HoldNeedle(25.0f);
             w.Claim().m_ClaimRV->Press();
             w.FinishVideo(true);
             w.Seconds(3.5f);
             noThanks(w);
         },
         270,
         false},
        {"claim reward reported twice",
         {0, 2},
         5,
         [&](LevelEndWorld& w)
         {
             w.HoldNeedle(-45.0f);
             w.Claim().m_ClaimRV->Press();
             w.FinishVideo(true);
             w.FinishVideo(true);
         },
         450,
         false},
        {"claim video closes after the game reset",
         {0, 2},
         5,
         [&](LevelEndWorld& w)
         {
             w.Claim().m_ClaimRV->Press();
             w.Game().ResetGame();
             w.FinishVideo(true);
         },
         0,
         false},
        {"skin rewarded, then lose it tapped",
         {0, 2, 4},
         2,
         [&](LevelEndWorld& w)
         {
             w.Completed().GetSkinButton()->Press();
             w.FinishVideo(true);
             w.Seconds(3.5f);
             w.Completed().LoseSkinButton()->Press();
         },
         180,
         true},
        {"lose it, then the skin video's reward",
         {0, 2, 4},
         2,
         [&](LevelEndWorld& w)
         {
             w.Completed().GetSkinButton()->Press();
             w.Seconds(3.5f);
             w.Completed().LoseSkinButton()->Press();
             w.FinishVideo(true);
         },
         0,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        LevelEndWorld w;
        w.UseSkinLevels(c.Skins);
        w.SetVideoLoaded(true);
        w.Win(c.Level);
        const int before = w.Coins();
        c.Answer(w);
        w.Seconds(6.0f);
        EXPECT_EQ(w.Coins(), before + c.Paid);
        EXPECT_EQ(w.Resets, 1);
        EXPECT_EQ(Shop::ShopManager::GetItems(Shop::eItemType::Skin).at(1).IsUnlocked(), c.Unlocked);
    }
}

// A game reset while the coins are still flying pays what had not landed, once, and the screen
// that sent them does not close a second level.
TEST(LevelCompletedScreen, AResetDuringTheCoinFlightPaysTheRestOnce)
{
    LevelEndWorld w;
    w.UseSkinLevels({0, 2});
    w.Win(5);
    w.Seconds(2.5f);
    const int before = w.Coins();
    w.Completed().NoThanks()->Press();
    w.Frames(5);
    ASSERT_TRUE(w.Completed().NoThanksCoins().m_Sender->IsSending()) << "still in flight";
    w.Game().ResetGame();
    EXPECT_EQ(w.Coins(), before + 90);
    w.Seconds(5.0f);
    EXPECT_EQ(w.Coins(), before + 90);
    EXPECT_EQ(w.Resets, 1);
    EXPECT_EQ(w.Game().GameState, eGameState::Idle);
}

// The offer's count-down shows the time left rounded up, pulsing at each new number, and the
// circle empties with it; when it runs out the level is lost for good.
TEST(ReviveScreen, CountsDownWholeSecondsPulsingAndLosesTheLevelWhenTimeRunsOut)
{
    LevelEndWorld w;
    w.Config().Menus.OpenLevelFailedScreenAfterReviveScreen = true;
    w.LoseWithOffer();
    Screen_LevelFailedwithRevive& screen = w.Revive();
    EXPECT_EQ(screen.ReviveTime()->GetText(), "10");
    EXPECT_EQ(screen.Circle()->FillAmount, 1.0f);
    struct Row
    {
        float Left;
        const char* Shown;
    };
    const Row rows[] = {{9.5f, "10"}, {9.0f, "9"}, {8.02f, "9"}, {5.5f, "6"}, {0.4f, "1"}};
    std::vector<std::string> seen{"10"};
    int pulses = 0;
    size_t row = 0;
    for (int frame = 0; frame < 60 * 15 && screen.IsCountingDown(); ++frame)
    {
        w.Frames(1);
        const std::string text = screen.ReviveTime()->GetText();
        if (text != seen.back())
        {
            seen.push_back(text);
            pulses += screen.ReviveTime()->GetTransform().LocalScale().x > 1.05f ? 1 : 0;
        }
        if (row < std::size(rows) && screen.SecondsLeft() <= rows[row].Left)
        {
            EXPECT_EQ(text, rows[row].Shown) << screen.SecondsLeft() << " s left";
            EXPECT_NEAR(screen.Circle()->FillAmount, screen.SecondsLeft() / 10.0f, 1e-4f);
            ++row;
        }
    }
    EXPECT_EQ(row, std::size(rows));
    EXPECT_EQ(seen, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_EQ(pulses, 10) << "every new number pulses";
    EXPECT_EQ(w.Game().GameState, eGameState::GameOver);
    w.Seconds(0.5f);
    EXPECT_TRUE(w.Menus().IsScreenOpened("Screen_LevelFailed"));
    EXPECT_FALSE(w.Menus().IsScreenOpened("Screen_LevelFailedwithRevive"));
}

// Declining the offer loses the level for good: the failed screen follows when the settings ask
// for it, otherwise the game resets at once. A watched video resumes the level instead, and the
// count-down stands still while a video plays.
TEST(ReviveScreen, DeclineShowsTheFailedScreenOrResetsAndAWatchedVideoResumes)
{
    for (const bool failedScreen : {false, true})
    {
        SCOPED_TRACE(failedScreen ? "failed screen after" : "reset at once");
        LevelEndWorld w;
        w.Config().Menus.OpenLevelFailedScreenAfterReviveScreen = failedScreen;
        w.LoseWithOffer();
        w.Seconds(3.5f);
        ASSERT_TRUE(w.Revive().NoThanks()->IsInteractable());
        w.Revive().NoThanks()->Press();
        w.Seconds(0.5f);
        EXPECT_EQ(w.Game().GameState, failedScreen ? eGameState::GameOver : eGameState::Idle);
        EXPECT_EQ(w.Menus().IsScreenOpened("Screen_LevelFailed"), failedScreen);
        EXPECT_FALSE(w.Menus().IsScreenOpened("Screen_LevelFailedwithRevive"));
        EXPECT_EQ(w.Resets, failedScreen ? 0 : 1);
    }

    LevelEndWorld w;
    w.SetVideoLoaded(true);
    w.LoseWithOffer();
    w.Seconds(1.0f);
    w.Revive().ReviveButton()->Press();
    EXPECT_EQ(w.Sdk.Count("ShowRewardedAd " + ShippedAdUnits::RewardVideo() + " LevelFailedRevive_ReviveRV"),
              1);
    const float left = w.Revive().SecondsLeft();
    w.Seconds(2.0f);
    EXPECT_FLOAT_EQ(w.Revive().SecondsLeft(), left) << "paused while the video plays";
    w.FinishVideo(true);
    w.Seconds(0.5f);
    EXPECT_EQ(w.Game().GameState, eGameState::Playing);
    EXPECT_EQ(w.Game().CurrContinueAmount, 1);
    EXPECT_FALSE(w.Menus().IsScreenOpened("Screen_LevelFailedwithRevive"));
    EXPECT_FALSE(w.Revive().IsCountingDown()) << "no count-down ends the resumed level";
}

// A level lost for good waits for the tap, which restarts the same level.
TEST(LevelFailedScreen, TapAnywhereRestartsTheSameLevel)
{
    LevelEndWorld w;
    StorageManager::Instance()->SetCurrentLevel(7);
    w.Game().StartGame();
    w.Frames(1);
    w.Game().GameOver(true);
    w.Seconds(1.0f);
    const Screen_LevelFailed& screen = *w.Menus().GetMenuScreen<Screen_LevelFailed>();
    ASSERT_TRUE(w.Menus().IsScreenOpened("Screen_LevelFailed"));
    EXPECT_EQ(screen.LevelNumber()->GetText(), "LEVEL 7");
    w.Seconds(5.0f);
    EXPECT_EQ(w.Game().GameState, eGameState::GameOver) << "the result waits for the tap";
    screen.TapToRestart()->Press();
    EXPECT_EQ(w.Game().GameState, eGameState::Idle);
    EXPECT_EQ(w.Resets, 1);
    EXPECT_EQ(StorageManager::Instance()->CurrentLevel(), 7);
    w.Seconds(0.5f);
    EXPECT_FALSE(w.Menus().IsScreenOpened("Screen_LevelFailed"));
}

// The level-end screens' go and stop colours (the claim and revive buttons, the failed ribbon)
// take the player's palette when they open and follow a change at once, shadows in step.
TEST(LevelEndScreens, TakeThePlayersPaletteWhenTheyOpenAndWhenItChanges)
{
    struct Case
    {
        const char* Name;
        std::function<Engine::GameObject*(LevelEndWorld&)> Open;
        bool Go;
    };
    const Case cases[] = {
        {"Claim",
         [](LevelEndWorld& w)
         {
             w.Win(1);
             return &w.Completed().ClaimVideoButton()->GetGameObject();
         },
         true},
        {"Revive",
         [](LevelEndWorld& w)
         {
             w.LoseWithOffer();
             w.Seconds(0.4f);
             return &w.Revive().ReviveButton()->GetGameObject();
         },
         true},
        {"Failed",
         [](LevelEndWorld& w)
         {
             w.Game().StartGame();
             w.Frames(1);
             w.Game().GameOver(true);
             w.Seconds(0.4f);
             return w.Menus().GetMenuScreen<Screen_LevelFailed>()->GetGameObject().FindDescendant("Ribbon");
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        LevelEndWorld w;
        StorageManager::Instance()->SetIsColourBlindPalette(true);
        Engine::GameObject* pill = c.Open(w);
        ASSERT_NE(pill, nullptr);
        ASSERT_TRUE(Shown(pill));
        Engine::Image& face = *pill->FindDescendantComponent<Engine::Image>("Face");
        const auto& palette = w.Config().Signals.ColourBlindPalette;
        const Engine::Color expected = c.Go ? palette.GoColor : palette.StopColor;
        // A button's disabled look (a video not loaded yet) lies over its colour.
        const ExtendedButton* button = pill->GetComponent<ExtendedButton>();
        const Engine::Color look = button && button->CurrentLook() == eButtonState::Disabled
                                       ? button->Colors.DisabledColor
                                       : Engine::Color::White();
        const auto sameRgb = [&](Engine::Color a, Engine::Color b)
        {
            b = MultiplyColors(b, look);
            return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
        };
        EXPECT_TRUE(sameRgb(face.Tint, expected));
        const PaletteTint* tint = face.GetGameObject().GetComponent<PaletteTint>();
        ASSERT_NE(tint, nullptr);
        if (c.Go)
        {
            EXPECT_TRUE(sameRgb(pill->FindDescendantComponent<Engine::Image>("Shadow")->Tint,
                                expected * StillStanding::UiKit::k_PillShadowShade));
        }

        StorageManager::Instance()->SetIsColourBlindPalette(false);
        EXPECT_TRUE(sameRgb(face.Tint, tint->Authored()));
        EXPECT_FALSE(sameRgb(face.Tint, expected));
    }
}
