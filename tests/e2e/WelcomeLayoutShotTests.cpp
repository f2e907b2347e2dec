// The welcome screen over the arena at the window shapes of an upright phone, a squarish window
// and a landscape one, drawn the way a windowed run draws it: where the interface lays its parts
// out, that they are drawn there, and that the tap line reads at both ends of its pulse.
#include "FrameShot.h"
#include "InterfaceBoxes.h"
#include "Picture.h"
#include "ProgramRunner.h"
#include "app/Runtime.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/cameras/CameraManager.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"
#include "game/scene/GameSceneAssembly.h"
#include "game/scene/templates/SkinTemplates.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/menus/MenuScreenBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
using KestruneSDKSlim::MenuManagerBase;

struct WindowShape
{
    int Width, Height;
};

std::string ShapeName(const ::testing::TestParamInfo<WindowShape>& i_Info)
{
    return std::to_string(i_Info.param.Width) + "x" + std::to_string(i_Info.param.Height);
}

const auto k_TitleYellow = [](Picture::Rgb p) { return p.R > 200 && p.G > 160 && p.B < 110; };
const auto k_LetterWhite = [](Picture::Rgb p) { return std::min({p.R, p.G, p.B}) > 230; };
const auto k_LetterOutline = [](Picture::Rgb p) { return p.R < 90 && p.G < 90 && p.B < 110; };

class WelcomeAtShape : public ::testing::TestWithParam<WindowShape>
{
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        StillStanding::LaunchOptions options;
        options.Seed = 1;
        options.DataDir = m_Data.Path();
        options.Frames = 1; // a driven run: the game scene at once, the simulated clock
        options.WindowWidth = GetParam().Width;
        options.WindowHeight = GetParam().Height;
        if (m_Runtime.Start(options) != 0)
            GTEST_SKIP() << "no OpenGL context for a window here: " << m_Runtime.Window().LastError();
        ASSERT_TRUE(m_Renderer.Initialize()) << m_Renderer.LastError();
        m_Runtime.Scenes().LoadScene(StillStanding::k_GameSceneName);
        for (int frame = 0; frame < 8 * 60 && !(Menus().IsScreenOpened("Screen_Welcome") && !IsSplashShown());
             ++frame)
            m_Runtime.Frame(1.0f / 60.0f, true);
        ASSERT_TRUE(Menus().IsScreenOpened("Screen_Welcome"));
        ASSERT_FALSE(IsSplashShown());
    }

    bool IsSplashShown()
    {
        std::vector<Engine::Canvas*> canvases;
        Engine::Canvas::ActiveCanvases(m_Runtime.Scenes(), canvases);
        return std::any_of(canvases.begin(), canvases.end(),
                           [](const Engine::Canvas* i_Canvas)
                           { return i_Canvas->GetGameObject().Name() == "SplashCanvas"; });
    }

    MenuManagerBase& Menus() { return *MenuManagerBase::Instance(); }
    Engine::Vector2 Window() const
    {
        return {static_cast<float>(GetParam().Width), static_cast<float>(GetParam().Height)};
    }

    // Frames until the element's scale reaches i_Scale (its pulse passes both ends every 0.7 s).
    bool RunUntilScale(const Engine::GameObject& i_Element, float i_Scale)
    {
        for (int frame = 0; frame < 3 * 60; ++frame)
        {
            if (std::abs(i_Element.GetTransform().LocalScale().x - i_Scale) < 5e-4f)
                return true;
            m_Runtime.Frame(1.0f / 60.0f, true);
        }
        return false;
    }

    // The player's character as the camera sees it: a box around its body, feet to head.
    ScreenBox PlayerBox() const
    {
        ScreenBox box;
        const KestruneSDKSlim::LevelManager* level = KestruneSDKSlim::LevelManager::Instance();
        const KestruneSDKSlim::CameraManager* cameras = KestruneSDKSlim::CameraManager::Instance();
        if (!level || !level->Player() || !cameras || !cameras->MainCamera())
            return box;
        const Engine::Rigidbody* body = level->Player()->Body();
        const Engine::Vector3 feet = body ? body->Position() : level->Player()->GetTransform().Position();
        for (const float x : {-0.4f, 0.4f})
            for (const float y : {0.0f, StillStanding::k_CharacterHeight})
                for (const float z : {-0.4f, 0.4f})
                {
                    const Engine::Vector3 point =
                        cameras->MainCamera()->WorldToScreenPoint(feet + Engine::Vector3(x, y, z));
                    box.Add({point.x, point.y});
                }
        return box;
    }

    TempFolder m_Data{"welcomeshape"};
    StillStanding::Runtime m_Runtime;
    Engine::Renderer m_Renderer;
};

// A box's pixels in a picture, rows from the top.
template <typename Test> float ShareInBox(const Picture& i_Shot, const ScreenBox& i_Box, Test&& i_Test)
{
    return i_Shot.ShareIn(static_cast<int>(i_Box.Lo.x), i_Shot.Height - static_cast<int>(i_Box.Hi.y),
                          static_cast<int>(i_Box.Hi.x), i_Shot.Height - static_cast<int>(i_Box.Lo.y), i_Test);
}
} // namespace

// The game's title, the level's title, the theme's progress dots, the tap line with its hint and
// the corner buttons each lie inside the window and apart from one another; those that are read
// or tapped during the wait keep off the player's character. Each is drawn where the interface
// put it, and the tap line's white letters read at better than 4.5 : 1 against its pill at the
// smallest and the largest size of its pulse.
TEST_P(WelcomeAtShape, TitlesDotsAndTapLineStayApartOnScreenAndOffThePlayer)
{
    Engine::Scene& scene = m_Runtime.Scenes().ActiveScene();
    const Engine::GameObject& welcome = Menus().GetMenuScreen("Screen_Welcome")->GetGameObject();
    const Engine::GameObject* hud = scene.Find("HUD");
    ASSERT_TRUE(hud);
    struct Part
    {
        const char* Name;
        const Engine::GameObject* Object;
        bool KeepsOffThePlayer;
    };
    const std::vector<Part> parts = {
        {"GameTitle", welcome.FindDescendant("GameTitle"), false},
        {"Level ID", hud->FindDescendant("Level ID"), true},
        {"ThemeProgressBar", hud->FindDescendant("ThemeProgressBar"), true},
        {"TapToStart", welcome.FindDescendant("TapToStart"), true},
        {"Hint", welcome.FindDescendant("Hint"), true},
        {"SettingsButton", welcome.FindDescendant("SettingsButton"), true},
        {"OpenShopButton", welcome.FindDescendant("OpenShopButton"), true},
        {"Coin Counter", hud->FindDescendant("Coin Counter"), true},
    };
    for (const Part& part : parts)
        ASSERT_TRUE(part.Object) << part.Name;
    const Engine::GameObject& tapLine = *parts[3].Object;

    for (const float pulse : {1.05f, 1.0f})
    {
        SCOPED_TRACE("tap line at scale " + std::to_string(pulse));
        ASSERT_TRUE(RunUntilScale(tapLine, pulse));
        const ScreenBox player = PlayerBox();
        ASSERT_FALSE(player.IsEmpty());
        ASSERT_TRUE(player.IsWithin(Window(), 0.0f)) << "the player stands in view at " << player.ToString();
        std::vector<ScreenBox> boxes;
        std::vector<std::vector<ScreenBox>> drawn;
        for (const Part& part : parts)
        {
            boxes.push_back(ShownBox(*part.Object));
            drawn.push_back(ShownParts(*part.Object));
            EXPECT_TRUE(boxes.back().IsWithin(Window())) << part.Name << " at " << boxes.back().ToString();
            if (part.KeepsOffThePlayer)
            {
                EXPECT_FALSE(AnyOverlap(drawn.back(), {player}))
                    << part.Name << " at " << boxes.back().ToString() << " over the player at "
                    << player.ToString();
            }
        }
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(AnyOverlap(drawn[i], drawn[j]))
                    << parts[i].Name << " at " << boxes[i].ToString() << " and " << parts[j].Name << " at "
                    << boxes[j].ToString();

        const Picture shot =
            ShootFrame(m_Renderer, m_Runtime.Window(), m_Runtime.Scenes(), 10.0f, m_Data.Path(),
                       "welcome-" + std::to_string(GetParam().Width) + "x" +
                           std::to_string(GetParam().Height) + (pulse > 1.0f ? "-grown.png" : "-rest.png"));
        ASSERT_TRUE(shot.Pixels);
        ASSERT_EQ(shot.Width, GetParam().Width);
        ASSERT_EQ(shot.Height, GetParam().Height);
        // Each drawn in its box: the yellow title's letters, the level's white letters in their dark
        // outline, the dots (the yellow one of the level being played among the white ones).
        EXPECT_GT(ShareInBox(shot, boxes[0], k_TitleYellow), 0.15f) << "the title";
        EXPECT_GT(ShareInBox(shot, boxes[1], k_LetterWhite), 0.1f) << "the level's title";
        EXPECT_GT(ShareInBox(shot, boxes[1], k_LetterOutline), 0.1f) << "the level's title";
        EXPECT_GT(ShareInBox(shot, boxes[2], k_TitleYellow), 0.03f) << "the dots";
        EXPECT_GT(ShareInBox(shot, boxes[2], k_LetterWhite), 0.05f) << "the dots";
        const ScreenBox& tap = boxes[3];
        const TextContrast contrast =
            LightOnDarkContrast(shot, static_cast<int>(tap.Lo.x), shot.Height - static_cast<int>(tap.Hi.y),
                                static_cast<int>(tap.Hi.x), shot.Height - static_cast<int>(tap.Lo.y));
        const float area = tap.Size().x * tap.Size().y;
        EXPECT_GT(contrast.LightPixels, area * 0.03f) << "white letters on the tap line";
        EXPECT_GT(contrast.DarkPixels, area * 0.3f) << "a dark pill behind them";
        EXPECT_GT(contrast.Ratio, 4.5);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, WelcomeAtShape,
                         ::testing::Values(WindowShape{540, 960}, WindowShape{1080, 1920},
                                           WindowShape{960, 540}, WindowShape{1080, 1000}),
                         ShapeName);
