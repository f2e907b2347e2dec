// Lit target platforms read without colour: drawn as a windowed run draws them, at the phone's and
// the desktop's window shapes, their surfaces differ from plain platforms' in grey by a clear
// margin, and carry a mark (a ring) that plain ones do not.
#include "ProgramRunner.h"
#include "app/Runtime.h"
#include "app/headless/HeadlessSetup.h"
#include "app/headless/LevelDriver.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraPose.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/store/Prefs.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/arena/Platform.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/scene/GameSceneAssembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using KestruneSDKSlim::LevelManager;
using KestruneSDKSlim::Platform;

struct ShotCase
{
    const char* Name;
    int Width;
    int Height;
    bool ColourBlind;
};

void PrintTo(const ShotCase& i_Case, std::ostream* o_Out)
{
    *o_Out << i_Case.Name;
}

float Grey(const std::vector<std::uint8_t>& i_Pixels, int i_Width, int i_X, int i_Y)
{
    const std::uint8_t* p = i_Pixels.data() + (static_cast<size_t>(i_Y) * i_Width + i_X) * 4;
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

std::optional<Engine::CameraView> MainView(float i_Aspect)
{
    for (Engine::Camera* camera : Engine::Camera::Enabled())
        if (camera->GetGameObject().Tag() == "MainCamera" && !camera->TargetTexture())
        {
            Engine::CameraPose pose;
            pose.Position = camera->GetTransform().Position();
            pose.Rotation = camera->GetTransform().Rotation();
            pose.FieldOfView = camera->FieldOfView();
            // The clip planes leave where a point lands on the picture alone.
            return Engine::CameraView::FromPose(pose, i_Aspect, 0.3f, 400.0f);
        }
    return std::nullopt;
}

// The greys of the pixels over one platform's standing surface that the picture shows, sampled on
// a grid inside the platform's edges.
std::vector<float> SurfaceGreys(const Platform& i_Platform, const Engine::CameraView& i_View,
                                const std::vector<std::uint8_t>& i_Pixels, int i_Width, int i_Height)
{
    const float half = 0.45f * KestruneSDKSlim::GameConfig::Instance()->Levels.DistanceBetweenPlatforms;
    const Engine::Vector3 centre = i_Platform.GetTransform().Position();
    const glm::mat4 viewProjection = i_View.ViewProjection();
    std::vector<float> greys;
    constexpr int k_Steps = 40;
    for (int i = 0; i < k_Steps; ++i)
        for (int j = 0; j < k_Steps; ++j)
        {
            const float u = -half + 2.0f * half * (static_cast<float>(i) + 0.5f) / k_Steps;
            const float v = -half + 2.0f * half * (static_cast<float>(j) + 0.5f) / k_Steps;
            const glm::vec4 clip = viewProjection * glm::vec4(centre.x + u, centre.y, centre.z + v, 1.0f);
            if (clip.w <= 0.0f)
                continue;
            const float x = (clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(i_Width);
            const float y = (1.0f - (clip.y / clip.w * 0.5f + 0.5f)) * static_cast<float>(i_Height);
            if (x < 0.0f || y < 0.0f || x >= static_cast<float>(i_Width) || y >= static_cast<float>(i_Height))
                continue;
            greys.push_back(Grey(i_Pixels, i_Width, static_cast<int>(x), static_cast<int>(y)));
        }
    return greys;
}

float Mean(const std::vector<float>& i_Values)
{
    double sum = 0.0;
    for (float value : i_Values)
        sum += value;
    return i_Values.empty() ? 0.0f : static_cast<float>(sum / static_cast<double>(i_Values.size()));
}

float Median(std::vector<float> i_Values)
{
    std::nth_element(i_Values.begin(), i_Values.begin() + static_cast<long>(i_Values.size() / 2),
                     i_Values.end());
    return i_Values[i_Values.size() / 2];
}

class SignalShot : public ::testing::TestWithParam<ShotCase>
{
};
} // namespace

TEST_P(SignalShot, LitTargetsDifferFromPlainPlatformsInGrey)
{
    const ShotCase& c = GetParam();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TempFolder data(std::string("signals-") + c.Name);
    StillStanding::LaunchOptions options;
    options.Autoplay = true;
    options.Seed = 1;
    options.DataDir = data.Path();
    options.WindowWidth = c.Width;
    options.WindowHeight = c.Height;
    StillStanding::Runtime runtime;
    if (runtime.Start(options) != 0)
        GTEST_SKIP() << "no OpenGL context for a window here: " << runtime.Window().LastError();
    Engine::Window& window = runtime.Window();
    Engine::Renderer renderer;
    ASSERT_TRUE(renderer.Initialize()) << renderer.LastError();

    // Chosen before the game starts, as a player's stored choice is.
    if (c.ColourBlind)
        Engine::Prefs::SetInt(KestruneSDKSlim::StorageManager::k_IsColourBlindPaletteKey, 1);
    runtime.Scenes().LoadScene(StillStanding::k_GameSceneName);
    runtime.Scenes().ActiveScene().CreateObject("Driver").AddComponent<StillStanding::LevelDriver>();
    StillStanding::AddAutoplay(runtime.Scenes());

    // The first frames of the first level's lit targets, before red.
    const auto lit = []
    {
        const LevelManager* level = LevelManager::Instance();
        return level && !level->IsRed() && level->TargetsLit() >= 1.0f;
    };
    int litFrames = 0;
    for (int frame = 0; frame < 60 * 60 && litFrames < 10; ++frame)
    {
        runtime.Loop().Tick(1.0f / 60.0f);
        litFrames = lit() ? litFrames + 1 : 0;
    }
    ASSERT_EQ(litFrames, 10) << "the first level's targets never lit";

    renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight());
    renderer.RenderScene(runtime.Scenes(), 10.0f);
    ASSERT_EQ(renderer.TakeGlError(), 0u);
    const int width = renderer.FrameWidth();
    const int height = renderer.FrameHeight();
    EXPECT_EQ(width, c.Width);
    EXPECT_EQ(height, c.Height);
    const std::vector<std::uint8_t> pixels = renderer.ReadPixels();
    const std::optional<Engine::CameraView> view =
        MainView(static_cast<float>(width) / static_cast<float>(height));
    ASSERT_TRUE(view);

    const LevelManager& level = *LevelManager::Instance();
    std::vector<float> targetGreys, plainGreys, targetMeans;
    // A platform counts when a good part of it is on the picture.
    constexpr size_t k_MinSamples = 400;
    for (const Platform* platform : level.Platforms())
    {
        const std::vector<float> greys = SurfaceGreys(*platform, *view, pixels, width, height);
        if (greys.size() < k_MinSamples)
            continue;
        std::vector<float>& into = platform->IsTarget() ? targetGreys : plainGreys;
        into.insert(into.end(), greys.begin(), greys.end());
        if (platform->IsTarget())
            targetMeans.push_back(Mean(greys));
    }
    ASSERT_FALSE(targetMeans.empty()) << "a lit target on the picture";
    ASSERT_GE(plainGreys.size(), k_MinSamples) << "a plain platform on the picture";

    // Typical greys by the median, which the odd character over a platform leaves alone.
    const float plain = Median(plainGreys);
    const float target = Median(targetGreys);
    // Every lit target on the picture is clearly darker or lighter than a plain platform on the
    // whole.
    for (float mean : targetMeans)
        EXPECT_GT(std::abs(mean - plain), 60.0f) << "target mean " << mean << " against plain " << plain;
    // And it carries a pattern: a good share of it (its ring) lies far from its own typical grey,
    // which hardly anything on a plain platform does.
    const auto farShare = [](const std::vector<float>& i_Greys, float i_From)
    {
        const auto far = [i_From](float i_Grey) { return std::abs(i_Grey - i_From) > 60.0f; };
        return static_cast<float>(std::count_if(i_Greys.begin(), i_Greys.end(), far)) /
               static_cast<float>(i_Greys.size());
    };
    EXPECT_GT(farShare(targetGreys, target), 0.12f) << "the ring on the targets";
    EXPECT_LT(farShare(plainGreys, plain), 0.06f) << "plain platforms stay plain";
}

INSTANTIATE_TEST_SUITE_P(Windows, SignalShot,
                         ::testing::Values(ShotCase{"Phone540x960", 540, 960, false},
                                           ShotCase{"Phone1080x1920", 1080, 1920, false},
                                           ShotCase{"Landscape960x540", 960, 540, false},
                                           ShotCase{"Square1080x1000", 1080, 1000, false},
                                           ShotCase{"ColourBlindPalette540x960", 540, 960, true}),
                         [](const auto& i_Info) { return std::string(i_Info.param.Name); });
