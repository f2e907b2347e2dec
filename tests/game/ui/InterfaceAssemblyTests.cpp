#include "UiWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ToggleButton2.h"
#include "game/ui/hud/HUDManager.h"
#include "game/ui/hud/ThemeProgressBarManager.h"
#include "game/ui/screens/LevelEndBanner.h"
#include "game/ui/screens/Screen_GDPR.h"
#include "game/ui/screens/Screen_Game.h"
#include "game/ui/screens/Screen_Settings.h"
#include "game/ui/screens/Screen_Welcome.h"

#include <vector>

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

// Every reference the screens, the HUD and the banner find by name exists in the assembled scene.
TEST(InterfaceAssembly, EveryNamedReferenceIsFound)
{
    UiWorld w;
    std::vector<Engine::EventSystem*> systems;
    w.Scenes->FindObjectsOfType<Engine::EventSystem>(systems, true);
    EXPECT_EQ(systems.size(), 1u) << "exactly one event system";

    MenuManagerBase& menus = *MenuManagerBase::Instance();
    for (const char* name : {"Screen_Welcome", "Screen_Game", "Screen_Settings", "Screen_GDPR"})
    {
        const MenuScreenBase* screen = menus.GetMenuScreen(name);
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_NE(screen->AlphaGroup(), nullptr) << name;
        EXPECT_EQ(screen->GetGameObject().Name(), name) << "recorded open under its object's name";
    }
    const auto& welcome = *menus.GetMenuScreen<Screen_Welcome>();
    EXPECT_NE(welcome.TapToStart(), nullptr);
    EXPECT_NE(welcome.SettingsButtonObject(), nullptr);
    EXPECT_NE(welcome.VibrationButtonObject(), nullptr);
    EXPECT_FALSE(welcome.m_HideOnReset);

    const auto& game = *menus.GetMenuScreen<Screen_Game>();
    EXPECT_NE(game.Indicator(), nullptr);
    EXPECT_NE(game.m_Tutorial, nullptr);
    EXPECT_NE(game.m_HowToPlay, nullptr);

    const auto& settings = *menus.GetMenuScreen<Screen_Settings>();
    EXPECT_EQ(settings.Toggles().size(), 3u);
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
    EXPECT_EQ(static_cast<int>(themes.m_Elements.size()),
              w.Config().Customization.ThemeParameters.ChangeLevelPeriod);
    EXPECT_NE(themes.m_AlphaGroup, nullptr);

    const LevelEndBanner* banner = w.Scenes->FindObjectOfType<LevelEndBanner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_NE(banner->Panel(), nullptr);
    EXPECT_NE(banner->Title(), nullptr);
    EXPECT_NE(banner->Continue(), nullptr);
}
