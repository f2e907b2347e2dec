/*
 * Checks how tall a banner is in pixels and how much of a canvas it takes up. The first test feeds
 * screen sizes and densities to the static height calculation alone. The second runs the real game
 * scene with the fake ad SDK and asks for the height before, during and after a banner is shown.
 * Both set the global screen themselves, because the result depends on it.
 */
#include "AdsTestWorld.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ads/BannerHelpManager.h"

#include <gtest/gtest.h>

#include <string>

using namespace KestruneSDKSlim;

TEST(BannerHelp, TheBannerHeightFollowsTheScreensHeightInDensityIndependentUnits)
{
    struct Case
    {
        int Width, Height;
        float Dpi;
        int Pixels;
    };
    const Case cases[] = {
        {1080, 1920, 420.0f, 236}, // 1920 > 720 x 2.625: 90 units
        {720, 1280, 320.0f, 100},  // 1280 <= 1440 and > 800: 50 units
        {600, 800, 480.0f, 96},    // 800 <= 1200: 32 units
        {1080, 1890, 420.0f, 131}, // exactly 720 units tall is not taller: 50 x 2.625 = 131.25
        {1080, 1920, 0.0f, 0},     // a screen that cannot tell its density
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height) + " @" + std::to_string(c.Dpi));
        Engine::Screen::Set(c.Width, c.Height, c.Dpi);
        EXPECT_EQ(BannerHelpManager::getBannerSize(), c.Pixels);
    }
    // Screen::Set is static, so this keeps later tests independent of whichever case is listed
    // last.
    Engine::Screen::Set(1080, 1920, 0.0f);
}

TEST(BannerHelp, TheHeightOnACanvasCountsOnlyWhileABannerIsUp)
{
    AdsTestWorld w;
    AdsTestWorld::SetRemote("IsBannerEnabled", 1);
    Engine::Screen::Set(540, 960, 210.0f); // 90 units of 1.3125 px: 118 px, at half the reference scale
    Engine::Canvas& canvas = w.Scenes->ActiveScene().CreateObject("Canvas").AddComponent<Engine::Canvas>();
    BannerHelpManager* help = BannerHelpManager::Instance();
    ASSERT_NE(help, nullptr);
    // The screen already gives 118 px here, so the zero comes from no banner being up.
    EXPECT_EQ(help->GetBannerSize(canvas), 0.0f);
    w.Ads->ShowBanner();
    EXPECT_TRUE(help->IsHaveBanner());
    // Pixels become canvas units by dividing by the scale: 118 / 0.5 = 236.
    EXPECT_FLOAT_EQ(help->GetBannerSize(canvas), 118.0f / canvas.ScaleFactor());
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    w.Ads->HideBanner();
    EXPECT_EQ(help->GetBannerSize(canvas), 0.0f);
}
