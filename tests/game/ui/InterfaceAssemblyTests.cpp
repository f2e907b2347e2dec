/*
 * Builds the assembled game scene in a UiWorld and checks the interface in it from the outside.
 * The first test advances no frames: it reaches the screens, the HUD and the theme bar through
 * their singletons and checks that the references they hold are filled in. The second runs frames
 * and takes the game through a loss and a restart, measuring the scale of the tap lines each time
 * they show. The world has to be built before the singletons are used, because their Instance()
 * results are dereferenced without a check.
 */
#include "UiWorld.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ToggleButton2.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/ThemeProgressBarManager.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/screens/levelend/Button_ClaimMoney_RV_1.h"
#include "game/ui/screens/levelend/Screen_LevelCompleted.h"
#include "game/ui/screens/levelend/Screen_LevelFailed.h"
#include "game/ui/screens/levelend/Screen_LevelFailedwithRevive.h"
#include "game/economy/collectables/CoinSender.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/util/animators/Rotator.h"
#include "game/util/animators/Scaler.h"
#include "game/ui/screens/Screen_GDPR.h"
#include "game/ui/screens/Screen_Game.h"
#include "game/ui/screens/Screen_Settings.h"
#include "game/ui/screens/Screen_Welcome.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

// Every reference the screens and the HUD find by name exists in the assembled scene.
TEST(InterfaceAssembly, EveryNamedReferenceIsFound)
{
    UiWorld w;
    std::vector<Engine::EventSystem*> systems;
    w.Scenes->FindObjectsOfType<Engine::EventSystem>(systems, true);
    EXPECT_EQ(systems.size(), 1u) << "exactly one event system";

    MenuManagerBase& menus = *MenuManagerBase::Instance();
    // The typed lookups further down dereference their result unchecked, so all seven screens are
    // asserted here first. A missing one ends the test with its name instead of a crash.
    for (const char* name : {"Screen_Welcome", "Screen_Game", "Screen_Settings", "Screen_GDPR", "Screen_LevelCompleted",
                             "Screen_LevelFailed", "Screen_LevelFailedwithRevive"})
    {
        const MenuScreenBase* screen = menus.GetMenuScreen(name);
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_NE(screen->AlphaGroup(), nullptr) << name;
        // Code elsewhere asks for screens by string, so the object's name and the lookup name have
        // to stay the same. Renaming an object in the scene breaks this check even if the class is
        // still found.
        EXPECT_EQ(screen->GetGameObject().Name(), name) << "recorded open under its object's name";
    }
    const auto& welcome = *menus.GetMenuScreen<Screen_Welcome>();
    EXPECT_NE(welcome.TapToStart(), nullptr);
    EXPECT_NE(welcome.SettingsButtonObject(), nullptr);
    EXPECT_NE(welcome.VibrationButtonObject(), nullptr);
    // A game reset brings the welcome screen back, so it must not be among the screens that a
    // reset hides.
    EXPECT_FALSE(welcome.m_HideOnReset);

    const auto& game = *menus.GetMenuScreen<Screen_Game>();
    EXPECT_NE(game.Indicator(), nullptr);
    EXPECT_NE(game.m_Tutorial, nullptr);
    EXPECT_NE(game.m_HowToPlay, nullptr);

    const auto& settings = *menus.GetMenuScreen<Screen_Settings>();
    // The count is checked as well as the buttons, because the loop below would pass on an empty
    // list.
    EXPECT_EQ(settings.Toggles().size(), 5u);
    for (const ToggleButton2* toggle : settings.Toggles())
        EXPECT_NE(toggle->Button(), nullptr);
    EXPECT_NE(settings.CloseButton(), nullptr);

    const auto& consent = *menus.GetMenuScreen<Screen_GDPR>();
    EXPECT_NE(consent.AcceptButton(), nullptr);
    EXPECT_NE(consent.TermsOfServiceButton(), nullptr);
    EXPECT_NE(consent.PrivacyPolicyButton(), nullptr);
    EXPECT_NE(consent.TitleText(), nullptr);

    HUDManager& hud = *HUDManager::Instance();
    EXPECT_NE(hud.InputButton(), nullptr);
    EXPECT_NE(hud.LevelText(), nullptr);
    EXPECT_NE(hud.Joystick(), nullptr);
    EXPECT_NE(hud.JoystickHandle(), nullptr);
    EXPECT_NE(hud.GetProgressBar(), nullptr);
    EXPECT_NE(hud.m_Canvas, nullptr);
    EXPECT_NE(hud.m_AlphaGroup, nullptr);

    ThemeProgressBarManager& themes = *ThemeProgressBarManager::Instance();
    // The theme bar needs one element for each level of a theme period, so changing the period in
    // the settings requires the scene to change with it. The size is cast to int because the
    // setting is compared as a signed number.
    EXPECT_EQ(static_cast<int>(themes.m_Elements.size()),
              w.Config().Customization.ThemeParameters.ChangeLevelPeriod);
    EXPECT_NE(themes.m_AlphaGroup, nullptr);

    const auto& completed = *menus.GetMenuScreen<Screen_LevelCompleted>();
    EXPECT_NE(completed.LevelNumber(), nullptr);
    // Asserted, not just expected, since the claim control is dereferenced further down.
    ASSERT_NE(completed.ClaimControl(), nullptr);
    EXPECT_NE(completed.ClaimVideoButton(), nullptr);
    EXPECT_NE(completed.NoThanks(), nullptr);
    EXPECT_NE(completed.GetSkinButton(), nullptr);
    EXPECT_NE(completed.LoseSkinButton(), nullptr);
    EXPECT_NE(completed.RewardSkinFill(), nullptr);
    EXPECT_NE(completed.FillProgressionText(), nullptr);
    EXPECT_NE(completed.CashRoot(), nullptr);
    EXPECT_NE(completed.ProgressRoot(), nullptr);
    EXPECT_NE(completed.CompleteRoot(), nullptr);
    EXPECT_NE(completed.TitleNewSkin(), nullptr);
    EXPECT_TRUE(completed.m_RewardPicture);
    EXPECT_EQ(completed.m_Confetti.size(), 2u);
    // Two separate coin sets are checked, one for declining the video and one for the reward. Each
    // needs both its sender and its older counterpart.
    for (const LevelEndCoins* coins : {&completed.NoThanksCoins(), &completed.RewardCoins()})
    {
        EXPECT_NE(coins->m_Sender, nullptr);
        // The next line reads through this pointer, so a null has to stop the test here.
        ASSERT_NE(coins->m_Legacy, nullptr);
        EXPECT_NE(coins->m_Legacy->m_CoinIcon, nullptr) << "the older coins start somewhere";
    }
    const Button_ClaimMoney_RV_1& claim = *completed.ClaimControl();
    // The screen and the claim control each keep a pointer to the video button, and both must name
    // the same object. Otherwise the screen could block one button while the claim listens to
    // another.
    EXPECT_EQ(claim.m_ClaimRV, completed.ClaimVideoButton());
    EXPECT_NE(claim.m_MultipliedCoinSender, nullptr);
    EXPECT_NE(claim.m_MultipliedCoinSenderLegacy, nullptr);
    EXPECT_NE(claim.m_RewardArrowTransform, nullptr);
    EXPECT_NE(claim.m_RewardArrowRotator, nullptr);
    EXPECT_NE(claim.m_CoinGroupScaler, nullptr);
    // The angles are the boundaries of the segments, so there is one more of them than there are
    // multipliers. Picks count from 0: pick 0 pays x2 and pick 2 pays x4.
    EXPECT_EQ(claim.m_MultiplierAngles.size(), 5u) << "four multipliers, x2 to x5";

    const auto& revive = *menus.GetMenuScreen<Screen_LevelFailedwithRevive>();
    EXPECT_NE(revive.LevelNumber(), nullptr);
    EXPECT_NE(revive.Circle(), nullptr);
    EXPECT_NE(revive.ReviveTime(), nullptr);
    EXPECT_NE(revive.ReviveTimeScaler(), nullptr);
    EXPECT_NE(revive.ReviveButton(), nullptr);
    EXPECT_NE(revive.NoThanks(), nullptr);

    const auto& failed = *menus.GetMenuScreen<Screen_LevelFailed>();
    EXPECT_NE(failed.LevelNumber(), nullptr);
    EXPECT_NE(failed.TapToRestart(), nullptr);
}

// The calls to tap grow and shrink by a twentieth for as long as they show, at the start, on the
// level-failed screen and when the welcome screen comes back after a level, their letters white
// throughout.
TEST(InterfaceAssembly, TapLinesPulseWheneverTheyShow)
{
    UiWorld w;
    MenuManagerBase& menus = *MenuManagerBase::Instance();
    // An ASSERT inside this lambda leaves only the lambda, so after a failed line the test still
    // goes on to the next situation. i_When tells the three calls apart in the output.
    const auto expectPulse = [&](const Engine::GameObject* i_Line, const char* i_When)
    {
        ASSERT_TRUE(i_Line && i_Line->ActiveInHierarchy()) << i_When;
        const Engine::Text* text = i_Line->FindDescendantComponent<Engine::Text>("Text");
        ASSERT_TRUE(text) << i_When;
        // Both start beyond any expected scale, so the first frame replaces them.
        float smallest = 10.0f, largest = 0.0f;
        // At 60 frames a second this watches for 1.5 seconds, which has to be long enough to meet
        // both ends of the pulse.
        for (int frame = 0; frame < 90; ++frame)
        {
            w.Frames(1);
            smallest = std::min(smallest, i_Line->GetTransform().LocalScale().x);
            largest = std::max(largest, i_Line->GetTransform().LocalScale().x);
            EXPECT_EQ(text->Tint, Engine::Color::White()) << i_When;
        }
        // Scale is sampled once a frame and may miss the exact turning point, hence the small
        // tolerance around 1 and 1.05.
        EXPECT_NEAR(smallest, 1.0f, 0.003f) << i_When;
        EXPECT_NEAR(largest, 1.05f, 0.003f) << i_When;
    };
    const Engine::GameObject& welcome = menus.GetMenuScreen("Screen_Welcome")->GetGameObject();
    expectPulse(welcome.FindDescendant("TapToStart"), "at the start");

    GameManager& game = *GameManager::Instance();
    game.StartGame();
    w.Frames(1);
    // Passing true loses the level for good, so the failed screen follows without an offer to
    // continue.
    game.GameOver(true);
    w.Seconds(0.5f);
    const auto& failed = *menus.GetMenuScreen<Screen_LevelFailed>();
    expectPulse(failed.GetGameObject().FindDescendant("Hint"), "on the level-failed screen");

    // The tap resets the game, which shows the welcome screen again. The same line object is then
    // measured a second time, to prove that its pulse runs again after the screen was away.
    failed.TapToRestart()->Press();
    w.Seconds(0.5f);
    expectPulse(welcome.FindDescendant("TapToStart"), "back after the level");
}
