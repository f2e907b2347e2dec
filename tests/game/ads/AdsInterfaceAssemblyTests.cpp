/*
 * Loads the real game scene and checks that its ads interface arrives fully wired, then drives
 * that interface as the game would. Components are found by type in the loaded scene, so a renamed
 * or missing object shows up here as a null reference. The dummy screens are opened through the
 * static ad event records and closed by pressing their buttons, while the count-down overlay is
 * started directly and left to run out.
 */
#include "GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManagerBase.h"
#include "game/ads/banner/AdsBannerBgPanel.h"
#include "game/ads/dummy/AdsScreensDummy.h"
#include "game/ads/preview/AdsInterstitialPreview.h"
#include "game/ads/tools/AdsDebugShortcuts.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/tools/ShortcutsManager.h"

#include <gtest/gtest.h>

using namespace KestruneSDKSlim;

// The ads canvas of the assembled game scene: every reference found, drawn over the menus, the
// preview and the dummy screens hidden, the backdrop down.
TEST(AdsInterfaceAssembly, EveryNamedReferenceIsFoundAndNothingShowsAtStart)
{
    GameWorld w;
    w.Frames(2);
    const auto* preview = w.Scenes->FindObjectOfType<AdsInterstitialPreview>(true);
    // Pointers that are dereferenced further down are asserted, because a null there must end the
    // test instead of crashing the whole run.
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->Root, nullptr);
    ASSERT_NE(preview->CountText, nullptr);
    EXPECT_FALSE(preview->Root->ActiveSelf());

    const auto* panel = w.Scenes->FindObjectOfType<AdsBannerBgPanel>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->BannerBgPanelImage, nullptr);
    EXPECT_NE(panel->Rect(), nullptr);
    ASSERT_NE(panel->AdsCanvas(), nullptr);
    EXPECT_FALSE(panel->BannerBgPanelImage->IsEnabled());
    EXPECT_GT(panel->AdsCanvas()->SortOrder, 100) << "above the menus and the debug overlays";

    const auto* screens = w.Scenes->FindObjectOfType<AdsScreensDummy>(true);
    ASSERT_NE(screens, nullptr);
    for (const Engine::GameObject* screen : {screens->InterstitialScreen, screens->RewardVideoScreen})
    {
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->ActiveSelf());
    }
    EXPECT_NE(screens->InterstitialScreenCloseButton, nullptr);
    EXPECT_NE(screens->RewardVideoScreenCloseButton, nullptr);
    EXPECT_NE(screens->RewardVideoScreenFailButton, nullptr);

    const ShortcutsManager& shortcuts = *ShortcutsManager::Instance();
    EXPECT_TRUE(shortcuts.Has(AdsDebugShortcuts::k_ShowRewardVideoName));
    EXPECT_TRUE(shortcuts.Has(AdsDebugShortcuts::k_ShowInterstitialName));
}

// With dummy ads on, an opened ad shows its screen and each of the screen's buttons hides it.
TEST(AdsInterfaceAssembly, DummyScreensShowOnOpenAndTheirButtonsHideThem)
{
    GameWorld w(false);
    // Both switches are set before the scene is loaded, so that whatever its objects read while
    // starting already has dummy ads on.
    AdsMediation::SetIsDevelopmentBuild(true);
    GameConfig::Instance()->AdsMediation.m_UseDummyAdsOnDevice = true;
    w.Scenes->LoadScene(StillStanding::k_GameSceneName);
    w.Frames(2);
    const auto& screens = *w.Scenes->FindObjectOfType<AdsScreensDummy>(true);
    ASSERT_TRUE(screens.IsRegistered());

    const struct
    {
        Engine::GameObject* Screen;
        Engine::Button* Button;
    } cases[] = {
        {screens.InterstitialScreen, screens.InterstitialScreenCloseButton},
        {screens.RewardVideoScreen, screens.RewardVideoScreenCloseButton},
        {screens.RewardVideoScreen, screens.RewardVideoScreenFailButton},
    };
    // Both events are raised again for each row because a row leaves its own screen hidden: the
    // second row closes the reward video screen, and the third needs it open again to try the fail
    // button.
    for (const auto& c : cases)
    {
        AdsManagerBase::InterstitialEventsGlobal.OnOpened();
        AdsManagerBase::RewardVideoEventsGlobal.OnOpened();
        ASSERT_TRUE(c.Screen->ActiveInHierarchy()) << c.Screen->Name();
        c.Button->Press();
        EXPECT_FALSE(c.Screen->ActiveSelf()) << c.Button->GetGameObject().Path();
    }
}

// The count-down's number is on the overlay, over a dim panel that keeps presses off the game.
TEST(AdsInterfaceAssembly, PreviewOverlayCountsOverADimPanel)
{
    GameWorld w;
    w.Frames(1);
    auto& preview = *w.Scenes->FindObjectOfType<AdsInterstitialPreview>(true);
    preview.Show();
    w.Frames(1);
    const auto* dim = preview.Root->GetComponent<Engine::Image>();
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->RaycastTarget);
    EXPECT_GT(dim->Tint.a, 0.5f);
    EXPECT_EQ(preview.CountText->GetText(), "3");
    // The count takes 2.0 s: half a second each for 3, 2, 1 and 0. The extra 0.1 s allows for
    // frame steps that do not land exactly on it.
    w.Seconds(2.1f);
    EXPECT_FALSE(preview.Root->ActiveSelf());
}
