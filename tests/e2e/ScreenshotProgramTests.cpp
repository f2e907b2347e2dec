#include "Picture.h"
#include "ProgramRunner.h"
#include "app/Runtime.h"
#include "app/headless/HeadlessSetup.h"
#include "app/headless/LevelDriver.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/scene/GameSceneAssembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
bool NoContext(const ProgramResult& i_Run)
{
    return i_Run.ExitCode == 1 && (i_Run.Stderr.find("no display") != std::string::npos ||
                                   i_Run.Stderr.find("OpenGL") != std::string::npos);
}
} // namespace

// A level played by itself until the light turns red, drawn the way a windowed run draws it:
// the platforms the bots should reach are green and the rest red, over blue water.
TEST(ScreenshotProgram, MidLevelFrameShowsTheArenaInRedLight)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TempFolder data("shot");
    StillStanding::LaunchOptions options;
    options.Autoplay = true;
    options.Seed = 1;
    options.DataDir = data.Path();
    // A windowed runtime opens its window first, as the program's does.
    StillStanding::Runtime runtime;
    if (runtime.Start(options) != 0)
        GTEST_SKIP() << "no OpenGL context for a window here: " << runtime.Window().LastError();
    Engine::Window& window = runtime.Window();
    Engine::Renderer renderer;
    ASSERT_TRUE(renderer.Initialize()) << renderer.LastError();

    runtime.Scenes().LoadScene(StillStanding::k_GameSceneName);
    StillStanding::LevelDriver& driver =
        runtime.Scenes().ActiveScene().CreateObject("Driver").AddComponent<StillStanding::LevelDriver>();
    StillStanding::AddAutoplay(runtime.Scenes());
    // Well into the first red phase, so the guards have turned and the targets are lit.
    int redFrames = 0;
    for (int frame = 0; frame < 60 * 120 && redFrames < 30; ++frame)
    {
        runtime.Loop().Tick(1.0f / 60.0f);
        const KestruneSDKSlim::LevelManager* level = KestruneSDKSlim::LevelManager::Instance();
        redFrames = level && level->IsRed() ? redFrames + 1 : 0;
    }
    ASSERT_EQ(redFrames, 30) << "the first level never reached red light";
    EXPECT_EQ(driver.FinishedLevels(), 0);

    renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight());
    renderer.RenderScene(runtime.Scenes(), 10.0f);
    EXPECT_EQ(renderer.TakeGlError(), 0u);
    const std::string path = (data.Path() / "mid.png").string();
    std::string error;
    ASSERT_TRUE(
        Engine::WritePng(path, renderer.FrameWidth(), renderer.FrameHeight(), renderer.ReadPixels(), &error))
        << error;

    const Picture shot = LoadPicture(path);
    ASSERT_TRUE(shot.Pixels) << "no readable PNG at " << path;
    EXPECT_EQ(shot.Width, 540);
    EXPECT_EQ(shot.Height, 960);

    // Not blank: the middle row alone holds more than one colour.
    bool varied = false;
    const Picture::Rgb first = shot.At(0, shot.Height / 2);
    for (int x = 0; x < shot.Width && !varied; ++x)
    {
        const Picture::Rgb p = shot.At(x, shot.Height / 2);
        varied = std::abs(p.R - first.R) + std::abs(p.G - first.G) + std::abs(p.B - first.B) > 60;
    }
    EXPECT_TRUE(varied);

    const auto water = [](Picture::Rgb p) { return p.B > p.R + 60 && p.B > p.G + 20; };
    const auto red = [](Picture::Rgb p) { return p.R > p.G + 80 && p.R > p.B + 60; };
    const auto green = [](Picture::Rgb p) { return p.G > p.R + 60 && p.G > p.B + 20; };
    const auto board = [](Picture::Rgb p) { return p.R > 190 && p.G < 170 && p.B > 70 && p.B < 190; };
    // The play camera looks past the player at the pink board, which fills the top of the frame;
    // water shows between the grid and the board and beside the grid.
    EXPECT_GT(shot.Share(0.0f, 0.12f, board), 0.5f);
    EXPECT_GT(shot.Share(0.0f, 1.0f, water), 0.03f);
    // Red light shows on the grid below the board, with its green targets.
    EXPECT_GT(shot.Share(0.3f, 1.0f, red), 0.1f);
    EXPECT_GT(shot.Share(0.3f, 1.0f, green), 0.03f);
}

// The program's own screenshot path, at start: the welcome screen over the arena, drawn at the
// window's size, with its title and its tap line where the screen puts them.
TEST(ScreenshotProgram, WelcomeScreenOverTheArena)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TempFolder data("welcome");
    const std::string path = (data.Path() / "welcome.png").string();
    // Four seconds: the splash is over and the welcome screen has faded in.
    const ProgramResult run =
        RunProgram({"--screenshot", path, "--frames", "240", "--data-dir", (data.Path() / "data").string()});
    if (NoContext(run))
        GTEST_SKIP() << "no OpenGL context for a window here: " << run.Stderr;
    ASSERT_EQ(run.ExitCode, 0) << run.Stderr;
    EXPECT_EQ(run.Stderr.find("OpenGL error"), std::string::npos) << run.Stderr;
    const Picture shot = LoadPicture(path);
    ASSERT_TRUE(shot.Pixels);
    EXPECT_EQ(shot.Width, 540);
    EXPECT_EQ(shot.Height, 960);

    const auto water = [](Picture::Rgb p) { return p.B > p.R + 60 && p.B > p.G + 20; };
    const auto board = [](Picture::Rgb p) { return p.R > 190 && p.G < 170 && p.B > 70 && p.B < 190; };
    const auto title = [](Picture::Rgb p) { return p.R > 200 && p.G > 160 && p.B < 110; };
    const auto outline = [](Picture::Rgb p) { return p.R < 90 && p.G < 90 && p.B < 110; };
    const auto platform = [](Picture::Rgb p)
    { return p.R > 150 && p.G > 150 && p.B > 150 && std::abs(p.R - p.B) < 40; };
    // The arena: the pink board at the top, water in front of it, the grid's unlit platforms
    // filling the middle.
    EXPECT_GT(shot.Share(0.0f, 0.12f, board), 0.4f);
    EXPECT_GT(shot.Share(0.0f, 1.0f, water), 0.02f);
    EXPECT_GT(shot.Share(0.45f, 0.7f, platform), 0.4f);
    // The yellow title across the upper third, and the outlined tap line low on the screen,
    // neither of which shows in the open middle.
    EXPECT_GT(shot.Share(0.25f, 0.42f, title), 0.08f);
    EXPECT_LT(shot.Share(0.45f, 0.7f, title), 0.01f);
    EXPECT_GT(shot.Share(0.74f, 0.8f, outline), 0.05f);
    EXPECT_LT(shot.Share(0.45f, 0.7f, outline), 0.02f);

    // The tap line reads at better than 4.5 : 1: its white letters against the pill behind them,
    // by relative luminance, whatever floor lies under the pill.
    const TextContrast tap = LightOnDarkContrast(shot, shot.Width / 4, static_cast<int>(0.765f * shot.Height),
                                                 shot.Width * 3 / 4, static_cast<int>(0.79f * shot.Height));
    ASSERT_GT(tap.LightPixels, 200) << "white letters on the tap line";
    ASSERT_GT(tap.DarkPixels, 2000) << "a dark pill behind them";
    EXPECT_GT(tap.Ratio, 4.5);
}

TEST(ScreenshotProgram, AnUnwritablePngFailsTheRun)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TempFolder data("badshot");
    const ProgramResult run = RunProgram(
        {"--screenshot", "/no/such/folder/shot.png", "--frames", "2", "--data-dir", data.Path().string()});
    if (NoContext(run))
        GTEST_SKIP() << "no OpenGL context for a window here: " << run.Stderr;
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_NE(run.Stderr.find("/no/such/folder/shot.png"), std::string::npos) << run.Stderr;
}

TEST(ScreenshotProgram, WithoutADisplayAWindowedRunSaysSoAndFails)
{
    const char* saved = std::getenv("SDL_VIDEODRIVER");
    const std::string previous = saved ? saved : "";
    // A driver that exists but offers no GL windows, as a machine without a display would.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    TempFolder data("nodisplay");
    const ProgramResult run = RunProgram({"--frames", "2", "--data-dir", data.Path().string()});
    if (saved)
        setenv("SDL_VIDEODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_FALSE(run.Stderr.empty());
    EXPECT_EQ(run.Stdout.find("level "), std::string::npos);
}
