// The level-end screens drawn the way a windowed run draws them, checked by colour where the
// layout puts their parts (540 x 960 window: half the reference canvas, y down).
#include "FrameShot.h"
#include "Picture.h"
#include "ProgramRunner.h"
#include "app/Runtime.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/scene/GameSceneAssembly.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
using PixelTest = std::function<bool(Picture::Rgb)>;

const PixelTest k_Green = [](Picture::Rgb p) { return p.G > 170 && p.R < 120 && p.B > 90 && p.B < 170; };
const PixelTest k_Pink = [](Picture::Rgb p) { return p.R > 200 && p.G < 130 && p.B > 100 && p.B < 180; };
const PixelTest k_Yellow = [](Picture::Rgb p) { return p.R > 220 && p.G > 170 && p.B < 130; };
const PixelTest k_Teal = [](Picture::Rgb p) { return p.G > 160 && p.B > 150 && p.R < 90; };
const PixelTest k_Ink = [](Picture::Rgb p) { return p.R < 80 && p.G < 70 && p.B < 95; };
const PixelTest k_Cream = [](Picture::Rgb p) { return p.R > 240 && p.G > 230 && p.B > 215; };

class EndScreenShot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        m_Options.Autoplay = true;
        m_Options.Seed = 1;
        m_Options.DataDir = m_Data.Path();
        if (m_Runtime.Start(m_Options) != 0)
            GTEST_SKIP() << "no OpenGL context for a window here: " << m_Runtime.Window().LastError();
        ASSERT_TRUE(m_Renderer.Initialize()) << m_Renderer.LastError();
        m_Runtime.Scenes().LoadScene(StillStanding::k_GameSceneName);
        // The welcome screen is up and the ads manager has seen the reward video load (it looks
        // every two seconds); then the level starts.
        Run(7.0f);
        Game().StartGame();
        Run(1.0f);
    }

    KestruneSDKSlim::GameManager& Game() { return *KestruneSDKSlim::GameManager::FindInstance(); }

    void Run(float i_Seconds)
    {
        for (int frame = 0; frame < static_cast<int>(i_Seconds * 60.0f); ++frame)
            m_Runtime.Frame(1.0f / 60.0f, true);
    }

    Picture Shoot(const std::string& i_Name)
    {
        Picture shot =
            ShootFrame(m_Renderer, m_Runtime.Window(), m_Runtime.Scenes(), 10.0f, m_Data.Path(), i_Name);
        EXPECT_EQ(shot.Width, 540);
        EXPECT_EQ(shot.Height, 960);
        return shot;
    }

    TempFolder m_Data{"endshot"};
    StillStanding::LaunchOptions m_Options;
    StillStanding::Runtime m_Runtime;
    Engine::Renderer m_Renderer;
};
} // namespace

// After the first level: the card with the dial's four colours under its dark needle, the bar
// toward the next skin half full, and the green claim button below the dial.
TEST_F(EndScreenShot, LevelCompletedShowsTheDialNeedleBarAndClaimButton)
{
    Game().LevelCompleted();
    Run(0.25f + 1.0f + 0.3f);
    const Picture shot = Shoot("level-completed.png");
    ASSERT_TRUE(shot.Pixels);
    // The dial: a fan above its hub at (270, 640), 150 pixels in radius.
    EXPECT_GT(shot.ShareIn(130, 500, 410, 640, k_Teal), 0.03f);
    EXPECT_GT(shot.ShareIn(130, 500, 410, 640, k_Green), 0.03f);
    EXPECT_GT(shot.ShareIn(130, 500, 410, 640, k_Pink), 0.01f);
    EXPECT_GT(shot.ShareIn(130, 500, 410, 640, k_Yellow), 0.05f);
    EXPECT_GT(shot.ShareIn(250, 620, 290, 660, k_Ink), 0.2f) << "the needle's hub";
    // The bar: the silhouette over the light panel, its lower half filled with the reward's picture.
    const PixelTest grey = [](Picture::Rgb p)
    { return std::abs(p.R - p.G) < 16 && std::abs(p.G - p.B) < 16 && p.R > 90 && p.R < 170; };
    EXPECT_GT(shot.ShareIn(255, 235, 285, 265, grey), 0.6f) << "the head: still the silhouette";
    EXPECT_GT(shot.ShareIn(250, 345, 290, 395, k_Ink), 0.6f) << "the legs: the reward's dark trousers";
    // The claim button under the dial.
    EXPECT_GT(shot.ShareIn(130, 680, 410, 750, k_Green), 0.4f);
}

// The revive offer a second and a half in: the pink count-down ring around the cream face with
// the seconds left in pink.
TEST_F(EndScreenShot, ReviveShowsTheCountDownCircleAndItsNumber)
{
    Game().SimulateLevelFailedWithRevive();
    Run(1.5f);

    const Picture shot = Shoot("revive.png");
    ASSERT_TRUE(shot.Pixels);
    // The ring's band at three o'clock (filled counter-clockwise from the top, 85% left).
    EXPECT_GT(shot.ShareIn(388, 370, 405, 390, k_Pink), 0.5f);
    EXPECT_GT(shot.ShareIn(135, 370, 152, 390, k_Pink), 0.5f);
    // The face and the number on it.
    EXPECT_GT(shot.ShareIn(180, 290, 360, 470, k_Cream), 0.3f);
    EXPECT_GT(shot.ShareIn(220, 330, 320, 430, k_Pink), 0.1f);
    // The green revive button below.
    EXPECT_GT(shot.ShareIn(130, 585, 410, 650, k_Green), 0.4f);
}
