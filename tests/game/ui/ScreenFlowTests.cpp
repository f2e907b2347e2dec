/*
 * Plays through the welcome, settings, game and consent screens with real button presses and
 * simulated time, then checks what is shown and what is stored. ScreenWorld adds short ways to
 * reach the menus and their screens on top of UiWorld. Most tests change a setting or the game
 * state, let frames or seconds pass so that screens can open, close or fade, and only then look.
 * Stored choices are checked twice, through the manager and through the saved preference, so the
 * two cannot drift apart.
 */
#include "RaiseCheck.h"
#include "UiWorld.h"
#include "engine/platform/OpenUrl.h"
#include "engine/store/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/sound/SoundManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ImageToggle.h"
#include "game/ui/buttons/ToggleButton2.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/screens/Screen_GDPR.h"
#include "game/ui/screens/Screen_Game.h"
#include "game/ui/screens/Screen_Settings.h"
#include "game/ui/screens/Screen_Welcome.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

// The accept event may be subscribed to from outside but not raised; if its accessor ever allows
// that, this file stops compiling.
static_assert(!Raisable<decltype(Screen_GDPR::OnAcceptButtonPressed())>);

namespace
{
struct ScreenWorld : UiWorld
{
    MenuManagerBase& Menus() { return *MenuManagerBase::Instance(); }
    // Dereferences without a check, so the screen must exist in the scene.
    template <typename T> T& Screen() { return *Menus().GetMenuScreen<T>(); }
    ExtendedButton& ButtonNamed(MenuScreenBase& i_Screen, const char* i_Name)
    {
        return *i_Screen.GetGameObject().FindDescendant(i_Name)->GetComponent<ExtendedButton>();
    }
    // A null object counts as hidden. A check that something is shown therefore also proves that
    // it exists; a check that it is hidden does not.
    bool Shown(Engine::GameObject* i_Object) { return i_Object && i_Object->ActiveInHierarchy(); }
};
} // namespace

TEST(WelcomeScreen, TheTapStartsTheLevelAndTheScreenComesBackAfterTheReset)
{
    ScreenWorld w;
    Screen_Welcome& welcome = w.Screen<Screen_Welcome>();
    ASSERT_NE(welcome.TapToStart(), nullptr);
    EXPECT_TRUE(welcome.TapToStart()->IsSetup());
    welcome.TapToStart()->Press();
    // The state changes within the press itself, while the screen is given one frame to close.
    EXPECT_EQ(GameManager::Instance()->GameState, eGameState::Playing);
    w.Frames(1);
    EXPECT_FALSE(welcome.GetGameObject().ActiveSelf()) << "it closes when the level starts";
    EXPECT_FALSE(w.Menus().IsScreenOpened("Screen_Welcome"));

    GameManager::Instance()->ResetGame();
    w.Frames(1);
    EXPECT_TRUE(welcome.GetGameObject().ActiveSelf());
    EXPECT_TRUE(welcome.TapToStart()->IsSetup()) << "enabled again, it registers the tap again";
    // The second press proves that the tap works after the screen was closed and opened again, not
    // only that it says it is set up.
    welcome.TapToStart()->Press();
    EXPECT_EQ(GameManager::Instance()->GameState, eGameState::Playing);
}

TEST(WelcomeScreen, SettingsOrVibrationButtonFollowsTheMenusBlock)
{
    for (const bool useSettings : {true, false})
    {
        ScreenWorld w;
        w.Config().Menus.UseScreenSettings = useSettings;
        // The reset brings the welcome screen up again with the changed setting, and the buttons
        // are looked at a frame later.
        GameManager::Instance()->ResetGame();
        w.Frames(1);
        Screen_Welcome& welcome = w.Screen<Screen_Welcome>();
        // The two checks are opposites, so exactly one of the buttons may be visible for either
        // value.
        EXPECT_EQ(w.Shown(welcome.SettingsButtonObject()), useSettings);
        EXPECT_EQ(w.Shown(welcome.VibrationButtonObject()), !useSettings);
    }
}

TEST(WelcomeScreen, TheVibrationButtonFlipsTheStoredSwitchAndShowsIt)
{
    ScreenWorld w;
    w.Config().Menus.UseScreenSettings = false;
    GameManager::Instance()->ResetGame();
    w.Frames(1);
    Engine::GameObject* vibration = w.Screen<Screen_Welcome>().VibrationButtonObject();
    ImageToggle& shown = *vibration->GetComponent<ImageToggle>();
    StorageManager& storage = *StorageManager::Instance();
    // Read instead of assumed, so the test holds whichever way the switch starts.
    const bool before = storage.IsVibrationOn();
    EXPECT_EQ(shown.State(), before);
    vibration->GetComponent<ExtendedButton>()->Press();
    EXPECT_EQ(storage.IsVibrationOn(), !before);
    // The fallback of -1 tells a key that was never written from a stored 0. Starting on, the
    // press must store 0; starting off, 1.
    EXPECT_EQ(Engine::Prefs::GetInt("IsVibrationOn", -1), before ? 0 : 1);
    EXPECT_EQ(shown.State(), !before);
}

TEST(SettingsScreen, ReplacesTheWelcomeScreenAndTheHudAndHandsBack)
{
    ScreenWorld w;
    w.Config().Menus.UseScreenSettings = true;
    GameManager::Instance()->ResetGame();
    w.Frames(1);
    HUDManager& hud = *HUDManager::Instance();
    w.Screen<Screen_Welcome>().SettingsButtonObject()->GetComponent<ExtendedButton>()->Press();
    // Half a second covers the fades. The HUD's alpha is compared exactly, so its fade must have
    // finished by then and not merely come close.
    w.Seconds(0.5f);
    EXPECT_FALSE(w.Screen<Screen_Welcome>().GetGameObject().ActiveSelf());
    EXPECT_TRUE(w.Menus().IsScreenOpened("Screen_Settings"));
    EXPECT_EQ(hud.m_AlphaGroup->Alpha, 0.0f);

    Screen_Settings& settings = w.Screen<Screen_Settings>();
    ASSERT_NE(settings.CloseButton(), nullptr);
    settings.CloseButton()->Press();
    w.Seconds(0.5f);
    EXPECT_FALSE(w.Menus().IsScreenOpened("Screen_Settings"));
    EXPECT_TRUE(w.Menus().IsScreenOpened("Screen_Welcome"));
    EXPECT_EQ(hud.m_AlphaGroup->Alpha, 1.0f);
}

TEST(SettingsScreen, TheTogglesDriveMusicEffectsVibrationAndTheAccessibilityChoices)
{
    ScreenWorld w;
    w.Menus().OpenMenuScreen("Screen_Settings");
    w.Frames(2); // its first start sets the toggles
    Screen_Settings& settings = w.Screen<Screen_Settings>();
    // Stops the test unless there are five, since the table below indexes them by position.
    ASSERT_EQ(settings.Toggles().size(), 5u);
    SoundManager& sound = *SoundManager::Instance();
    StorageManager& storage = *StorageManager::Instance();
    // Ties a toggle's place in the list to its title, its saved key and the manager's view of the
    // same choice.
    struct Case
    {
        size_t Index;
        const char* Title;
        const char* Key;
        std::function<bool()> Stored; // the state the toggle should show
    };
    const Case cases[] = {
        {0, "MUSIC", "IsMusicMuted", [&] { return !sound.IsMusicMuted(); }},
        {1, "SFX", "IsSFXMuted", [&] { return !sound.IsSFXMuted(); }},
        {2, "VIBRATION", "IsVibrationOn", [&] { return storage.IsVibrationOn(); }},
        {3, "COLOUR-BLIND", "IsColourBlindPalette", [&] { return storage.IsColourBlindPalette(); }},
        {4, "REDUCED MOTION", "IsReducedMotion", [&] { return storage.IsReducedMotion(); }},
    };
    for (const Case& c : cases)
    {
        ToggleButton2& toggle = *settings.Toggles()[c.Index];
        EXPECT_EQ(toggle.GetGameObject().FindDescendant("Title")->GetComponent<Engine::RichText>()->GetText(),
                  c.Title);
        EXPECT_EQ(toggle.IsOn(), c.Stored()) << c.Title;
        const bool before = toggle.IsOn();
        toggle.Button()->Press();
        EXPECT_EQ(toggle.IsOn(), !before) << c.Title;
        EXPECT_EQ(c.Stored(), !before) << c.Title << ": at once";
        // Music that was on has before true, and pressing stores muted as 1. Vibration that was on
        // also has before true, but pressing stores 0.
        const bool stored = c.Index >= 2 ? !before : before; // the mute flags are the inverse
        EXPECT_EQ(Engine::Prefs::GetInt(c.Key, -1), stored ? 1 : 0) << c.Title;
    }
}

TEST(GameScreen, FirstLevelShowsTheTutorialThenHowToPlayAndStoresIt)
{
    ScreenWorld w;
    Screen_Game& game = w.Screen<Screen_Game>();
    StorageManager& storage = *StorageManager::Instance();
    // The tutorial belongs to a player who has not seen it, so the test is meaningless if the flag
    // is already set.
    ASSERT_FALSE(storage.IsTutorialShown());
    GameManager::Instance()->StartGame();
    w.Frames(1);
    EXPECT_TRUE(w.Shown(game.m_Tutorial));
    EXPECT_FALSE(w.Shown(game.m_HowToPlay));
    // One frame has already passed since the start, so waiting exactly the tutorial's length
    // carries the clock past its end.
    w.Seconds(Screen_Game::k_TutorialSeconds);
    EXPECT_FALSE(w.Shown(game.m_Tutorial));
    EXPECT_TRUE(w.Shown(game.m_HowToPlay));
    // The flag waits for both hints: it is still unset when the tutorial gives way, and is set
    // only once how-to-play has gone too.
    EXPECT_FALSE(storage.IsTutorialShown());
    w.Seconds(Screen_Game::k_HowToPlaySeconds + 0.1f);
    EXPECT_FALSE(w.Shown(game.m_HowToPlay));
    EXPECT_TRUE(storage.IsTutorialShown());
    EXPECT_EQ(Engine::Prefs::GetInt("IsTutorialShown", 0), 1);

    // The next level: only how-to-play, for 2 s.
    GameManager::Instance()->LevelCompleted();
    // Completing, resetting and starting follow the loop's own order, with a frame after the reset
    // before play begins again.
    GameManager::Instance()->ResetGame();
    w.Frames(1);
    GameManager::Instance()->StartGame();
    w.Frames(1);
    EXPECT_FALSE(w.Shown(game.m_Tutorial));
    EXPECT_TRUE(w.Shown(game.m_HowToPlay));
    w.Seconds(Screen_Game::k_HowToPlaySeconds + 0.1f);
    EXPECT_FALSE(w.Shown(game.m_HowToPlay));
}

TEST(GameScreen, ALevelEndingDuringTheTutorialClosesTheScreenAndLeavesTheFlagUnset)
{
    ScreenWorld w;
    GameManager::Instance()->StartGame();
    w.Seconds(1.0f);
    EXPECT_TRUE(w.Menus().IsScreenOpened("Screen_Game"));
    GameManager::Instance()->GameOver(true);
    // Waits as long as both hints together would have taken, so a timer still running after the
    // level ended would have set the flag by now.
    w.Seconds(Screen_Game::k_TutorialSeconds + Screen_Game::k_HowToPlaySeconds);
    EXPECT_FALSE(w.Menus().IsScreenOpened("Screen_Game"));
    EXPECT_FALSE(StorageManager::Instance()->IsTutorialShown());
}

TEST(ConsentScreen, FillsItsTextsOpensOnlyItsLinksAndStoresTheConsent)
{
    ScreenWorld w;
    std::vector<std::string> opened;
    // The lambda writes to the local list by reference, so the opener has to be taken away again
    // before this test returns.
    Engine::SetUrlOpener(
        [&](const std::string& i_Url)
        {
            opened.push_back(i_Url);
            return true;
        });
    // Declared before the subscription, so it is still alive for as long as the handler can count
    // into it.
    int accepted = 0;
    Engine::ScopedSubscription subscription(Screen_GDPR::OnAcceptButtonPressed(), [&] { ++accepted; });
    w.Menus().OpenMenuScreen("Screen_GDPR");
    w.Seconds(0.5f);
    Screen_GDPR& consent = w.Screen<Screen_GDPR>();
    const GDPRData& data = w.Config().Menus.GDPR;
    ASSERT_NE(consent.TitleText(), nullptr);
    EXPECT_EQ(consent.TitleText()->GetText(), data.Text.TitleText);
    // Pairs the name of each object in the screen with the configured text it must display; the
    // name is printed on failure to tell which one differs.
    for (const auto& [name, text] : {std::pair{"TermsOfService", data.Text.TermsOfServiceLinkText},
                                     std::pair{"PrivacyPolicy", data.Text.PrivacyPolicyLinkText},
                                     std::pair{"AgreeCondition", data.Text.AgreeConditionText},
                                     std::pair{"Accept", data.Text.AcceptButtonText}})
        EXPECT_EQ(consent.GetGameObject().FindDescendant(name)->GetComponent<Engine::Text>()->GetText(), text)
            << name;

    consent.TermsOfServiceButton()->Press();
    consent.PrivacyPolicyButton()->Press();
    // Comparing the whole list checks the order, terms before privacy, and that each press opened
    // one address and nothing more.
    EXPECT_EQ(opened, (std::vector<std::string>{data.TermsOfServiceURL, data.PrivacyPolicyURL}));
    EXPECT_TRUE(w.Menus().IsScreenOpened("Screen_GDPR")) << "the links leave it open";

    consent.AcceptButton()->Press();
    w.Seconds(0.5f);
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(StorageManager::Instance()->IsGDPRConsentGiven());
    EXPECT_EQ(Engine::Prefs::GetInt("IsGDPRConsentGiven", 0), 1);
    EXPECT_FALSE(w.Menus().IsScreenOpened("Screen_GDPR"));
    Engine::SetUrlOpener({});
}
