/*
 * Renders a small world of coloured cubes into an offscreen window, reads the frame back and
 * checks which hues land in which regions. A fixture builds two cameras, one drawing into a
 * texture and one into the frame, so the tests can tell whether layer masks, the texture's display
 * in the UI and the switching off of a camera work. Pixels go through HueOf and CountHue, which
 * makes the checks independent of exact shading. Rendering comes first, then the UI drawing that
 * shows the texture, and only then the reading of pixels.
 */
#include "OffscreenWindow.h"

#include "engine/camera/Camera.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>

using namespace Engine;

namespace
{
constexpr int k_FrameWidth = 200;
constexpr int k_FrameHeight = 300;
constexpr int k_PreviewLayer = 5;

enum class eHue
{
    None,
    Red,
    Green,
    Blue,
    White,
};

// What a pixel mostly is; the lit faces keep their hue, not their brightness.
eHue HueOf(const std::vector<std::uint8_t>& i_Pixels, int i_X, int i_Y)
{
    // Four bytes per pixel, rows stored top first, with the stride fixed to k_FrameWidth: pixel
    // (104, 152) starts at (152 * 200 + 104) * 4 = 122016. Coordinates are not checked, so callers
    // must stay inside the frame.
    const size_t at = (static_cast<size_t>(i_Y) * k_FrameWidth + static_cast<size_t>(i_X)) * 4;
    const int r = i_Pixels[at], g = i_Pixels[at + 1], b = i_Pixels[at + 2];
    // The order of these tests does not matter: channels all above 240 differ by at most 15, too
    // little for the margin of 40 that a hue needs.
    if (r > 240 && g > 240 && b > 240)
        return eHue::White;
    if (r > g + 40 && r > b + 40)
        return eHue::Red;
    if (g > r + 40 && g > b + 40)
        return eHue::Green;
    if (b > r + 40 && b > g + 40)
        return eHue::Blue;
    // Greys and mixed colours end here, for example (200, 180, 30), where red leads green by only
    // 20.
    return eHue::None;
}

// The upper bounds are exclusive, so passing the frame's width and height covers every pixel
// without reading past the end.
int CountHue(const std::vector<std::uint8_t>& i_Pixels, eHue i_Hue, int i_X0, int i_Y0, int i_X1, int i_Y1)
{
    int count = 0;
    for (int y = i_Y0; y < i_Y1; ++y)
        for (int x = i_X0; x < i_X1; ++x)
            count += HueOf(i_Pixels, x, y) == i_Hue ? 1 : 0;
    return count;
}

// Two corners of one world. Around the origin, what the main camera sees: a red cube on the
// default layer and, above it, a green one on the preview layer. Far off, what a target camera
// sees: a green cube above a red one. The target camera is made first and untagged, so it would
// be taken for the main one if a target did not rule that out.
class RenderTargetFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!OpenOffscreenWindow(m_Window, k_FrameWidth, k_FrameHeight))
            GTEST_SKIP() << "no OpenGL context here: " << m_Window.LastError();
        if (!m_Renderer.Initialize())
            GTEST_SKIP() << "no OpenGL 3.3 here: " << m_Renderer.LastError();
        Screen::Set(k_FrameWidth, k_FrameHeight, 0.0f);
        // Current() is shared by the whole process, so the copy must be taken before the changes
        // below for TearDown to have something to put back.
        m_SavedSettings = RenderSettings::Current();
        // Flat ambient light keeps unlit faces from going black, and without fog no other colour
        // is blended in; both would upset HueOf.
        RenderSettings::Current().AmbientMode = eAmbientMode::Flat;
        RenderSettings::Current().AmbientLight = {0.5f, 0.5f, 0.5f, 1.0f};
        RenderSettings::Current().Fog = false;
        // One strong channel against two weak ones survives shading: at half brightness 0.95 and
        // 0.1 come to about 121 and 13 of 255, still well over the margin of 40.
        m_Red.SetMainColor({0.95f, 0.1f, 0.1f, 1.0f});
        m_Green.SetMainColor({0.1f, 0.95f, 0.1f, 1.0f});

        GameObject& targetEye = Scene().CreateObject("TargetCamera");
        targetEye.GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
        m_TargetCamera = &targetEye.AddComponent<Camera>();
        m_TargetCamera->SetFieldOfView(40.0f);
        m_TargetCamera->SetCullingMask(LayerBit(k_PreviewLayer));
        m_TargetCamera->SetBackgroundColor({0.1f, 0.1f, 0.9f, 1.0f});
        // 64 by 96 has the same 2:3 shape as the 100 by 150 rectangle that later shows it, so the
        // picture is scaled but not distorted.
        m_TargetCamera->SetTargetTexture(RenderTexture::Make(64, 96));

        GameObject& mainEye = Scene().CreateObject("MainCamera");
        mainEye.GetTransform().SetPosition({0.0f, 0.0f, -6.0f});
        m_MainCamera = &mainEye.AddComponent<Camera>();
        m_MainCamera->SetCullingMask(k_EveryLayer & ~LayerBit(k_PreviewLayer));

        Cube({0.0f, -0.5f, 0.0f}, 2.0f, m_Red, 0);
        Cube({0.0f, 2.2f, 0.0f}, 1.2f, m_Green, k_PreviewLayer);
        Cube({50.0f, 0.9f, 6.0f}, 1.2f, m_Green, k_PreviewLayer);
        Cube({50.0f, -0.9f, 6.0f}, 1.2f, m_Red, 0);

        // Light from behind the cameras and above, so the faces they see are lit.
        GameObject& sun = Scene().CreateObject("Sun");
        sun.GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), Vector3(1.0f, 0.0f, 0.0f)));
        sun.AddComponent<Light>();
        // Set last, so a skipped SetUp leaves it false.
        m_Ready = true;
    }
    void TearDown() override
    {
        // TearDown runs even after a skip, when m_SavedSettings may hold only defaults; restoring
        // those would overwrite the real settings.
        if (m_Ready)
            RenderSettings::Current() = m_SavedSettings;
        Screen::Set(1080, 1920, 0.0f);
    }

    // The return type needs its namespace because inside this class the plain name Scene means
    // this method.
    Engine::Scene& Scene() { return m_Scenes.ActiveScene(); }

    void Cube(Vector3 i_Position, float i_Size, Material& i_Material, int i_Layer)
    {
        GameObject& cube = Scene().CreateObject("Cube");
        cube.SetLayer(i_Layer);
        cube.GetTransform().SetPosition(i_Position);
        cube.GetTransform().SetLocalScale(Vector3(i_Size));
        cube.AddComponent<MeshFilter>().Mesh = "Cube";
        // The renderer gets the material's address, so the cubes share the fixture's two materials
        // and a change to one shows on all its cubes.
        cube.AddComponent<MeshRenderer>().Materials = {&i_Material};
    }

    void RenderFrame()
    {
        m_Renderer.BeginFrame(k_FrameWidth, k_FrameHeight);
        m_Renderer.RenderScene(m_Scenes, 0.0f);
    }

    // Members are destroyed in reverse order, so declaring the window before the renderer keeps it
    // alive until the renderer is gone.
    Window m_Window;
    Renderer m_Renderer;
    SceneManager m_Scenes;
    Material m_Red{"Red"};
    Material m_Green{"Green"};
    Camera* m_TargetCamera = nullptr;
    Camera* m_MainCamera = nullptr;
    RenderSettings m_SavedSettings;
    bool m_Ready = false;
};

TEST_F(RenderTargetFixture, TheMainViewLeavesOutTheLayersItsMaskDoesNot)
{
    RenderFrame();
    std::vector<std::uint8_t> pixels = m_Renderer.ReadPixels();
    EXPECT_GT(CountHue(pixels, eHue::Red, 0, 0, k_FrameWidth, k_FrameHeight), 1000) << "the main view's cube";
    EXPECT_EQ(CountHue(pixels, eHue::Green, 0, 0, k_FrameWidth, k_FrameHeight), 0);

    // The same place with every layer: the green cube is there to be left out.
    m_MainCamera->SetCullingMask(k_EveryLayer);
    RenderFrame();
    pixels = m_Renderer.ReadPixels();
    EXPECT_GT(CountHue(pixels, eHue::Green, 0, 0, k_FrameWidth, k_FrameHeight), 300);
    EXPECT_EQ(m_Renderer.TakeGlError(), 0u);
}

// The target's picture in a RawImage over the lower right quarter of the frame, its upper left
// corner covered by an image drawn after it.
TEST_F(RenderTargetFixture, ARawImageShowsTheTargetUprightWhereItIsAndLaterGraphicsCoverIt)
{
    GameObject& canvas = Scene().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& preview = Scene().CreateObject("Preview", &canvas);
    auto& previewRect = preview.AddComponent<RectTransform>();
    // With no extra size the rectangle is exactly its anchors. Anchors count upwards from the
    // bottom, so 0 to 0.5 is the lower half, rows 150 to 300 from the top.
    previewRect.SetAnchors({0.5f, 0.0f}, {1.0f, 0.5f});
    previewRect.SizeDelta = Vector2(0.0f);
    preview.AddComponent<RawImage>().Target = m_TargetCamera->TargetTexture();
    GameObject& cover = Scene().CreateObject("Cover", &canvas);
    auto& coverRect = cover.AddComponent<RectTransform>();
    // This covers x 100 to 110 and rows 150 to 165, which is why the hue counts below start at top
    // + 20 = 174.
    coverRect.SetAnchors({0.5f, 0.45f}, {0.55f, 0.5f});
    coverRect.SizeDelta = Vector2(0.0f);
    cover.AddComponent<Image>();

    RenderFrame();
    UiRenderer builder;
    UiDrawList list;
    builder.Build(m_Scenes, list);
    m_Renderer.DrawUi(list);
    ASSERT_EQ(m_Renderer.TakeGlError(), 0u);
    const std::vector<std::uint8_t> pixels = m_Renderer.ReadPixels();

    // The rectangle, rows from the top: x 100..200, y 150..300; its halves, inset from the edges.
    const int left = 104, right = 196, top = 154, middle = 225, bottom = 296;
    EXPECT_GT(CountHue(pixels, eHue::Green, left, top + 20, right, middle), 300) << "the green cube is on top";
    EXPECT_EQ(CountHue(pixels, eHue::Green, left, middle, right, bottom), 0);
    EXPECT_EQ(CountHue(pixels, eHue::Red, left, top + 20, right, bottom), 0)
        << "the red cube there is on a layer the target camera leaves out";
    EXPECT_GT(CountHue(pixels, eHue::Blue, left, middle, right, bottom), 2000) << "the target's background";
    // Stopping at 96, four pixels short of the rectangle's edge at 100, keeps edge blending out of
    // the count.
    EXPECT_EQ(CountHue(pixels, eHue::Blue, 0, 0, 96, k_FrameHeight), 0) << "nothing of it left of the rectangle";
    EXPECT_EQ(CountHue(pixels, eHue::Blue, 104, 0, 196, 146), 0) << "nor above it";
    EXPECT_EQ(HueOf(pixels, 104, 152), eHue::White) << "the later image covers its corner";
    EXPECT_EQ(m_Renderer.Stats().TargetPasses, 1);
}

TEST_F(RenderTargetFixture, ASwitchedOffTargetCameraCostsNoDrawCall)
{
    m_TargetCamera->SetEnabled(false);
    RenderFrame();
    // The baseline: the main view's draw calls alone, which the last frame must match exactly.
    const int without = m_Renderer.Stats().DrawCalls;
    EXPECT_EQ(m_Renderer.Stats().TargetPasses, 0);

    m_TargetCamera->SetEnabled(true);
    RenderFrame();
    EXPECT_EQ(m_Renderer.Stats().TargetPasses, 1);
    EXPECT_GT(m_Renderer.Stats().DrawCalls, without);

    // The component stays enabled here; deactivating its object must stop the pass just as
    // disabling the camera did.
    m_TargetCamera->GetGameObject().SetActive(false);
    RenderFrame();
    EXPECT_EQ(m_Renderer.Stats().TargetPasses, 0);
    EXPECT_EQ(m_Renderer.Stats().DrawCalls, without);
    EXPECT_EQ(m_Renderer.TakeGlError(), 0u);
}
} // namespace
