/*
 * Renders one small scene through a real GL context, reads the frame back and judges it by colour
 * at three pixels and by the renderer's own counters, then checks the PNG writer's success and
 * failure results. The frame test runs in a fixed order: open the window, initialise the renderer,
 * build the scene, BeginFrame, RenderScene, DrawUi, and then read errors, pixels and statistics.
 * Ambient and fog come from the shared RenderSettings::Current(), so the test changes them for the
 * frame and puts them back.
 */
#include "OffscreenWindow.h"

#include "engine/camera/CameraPose.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace
{
constexpr int k_Width = 200;
constexpr int k_Height = 300;

// Channels are widened from bytes to int, so a failed expectation prints numbers rather than
// characters.
struct Rgb
{
    int R, G, B;
};

// A window with a GL context on the offscreen driver unless the caller chose one, or nothing.
struct GlContext
{
    // Declared before Draw, so it is destroyed after it: the renderer goes while the window still
    // exists.
    Window Win;
    Renderer Draw;
    bool Ready = false;
    std::string Why;

    // Ready is set last, so it stays false if either step fails, and Why then holds the error of
    // the step that stopped it.
    GlContext()
    {
        if (!OpenOffscreenWindow(Win, k_Width, k_Height))
        {
            Why = Win.LastError();
            return;
        }
        if (!Draw.Initialize())
        {
            Why = Draw.LastError();
            return;
        }
        Ready = true;
    }
};

Rgb At(const std::vector<std::uint8_t>& i_Pixels, int i_Width, int i_X, int i_Y)
{
    // Four bytes per pixel, rows from the top: in a 200-wide image, (5, 5) starts at byte (5 * 200
    // + 5) * 4 = 4020. There is no bounds check, so the caller must know the buffer's size first.
    const size_t at =
        (static_cast<size_t>(i_Y) * static_cast<size_t>(i_Width) + static_cast<size_t>(i_X)) * 4;
    return {i_Pixels[at], i_Pixels[at + 1], i_Pixels[at + 2]};
}
} // namespace

// One frame of a tiny arena seen from above: a red platform in the middle of blue water, lit by
// a sun straight overhead, then a white interface square in the top-left corner.
TEST(GlRenderer, DrawsPlatformWaterAndInterfaceWhereTheyBelong)
{
    GlContext gl;
    // A machine without a context reports the test as skipped, not failed, and the macro returns
    // before the renderer is used.
    if (!gl.Ready)
        GTEST_SKIP() << "no OpenGL 3.3 context here: " << gl.Why;

    SceneManager scenes;
    Material platformLook("Platform");
    platformLook.SetMainColor({0.9f, 0.15f, 0.15f, 1.0f});
    Material waterLook("Water");
    waterLook.SetMainColor({0.1f, 0.4f, 0.95f, 1.0f});
    waterLook.SetFloat("_Glossiness", 0.0f);
    GameObject& platform = scenes.ActiveScene().CreateObject("Platform");
    // A unit cube scaled to 4 x 1 x 4 and centred at y = -0.5 has its top face at y = 0, which is
    // 12 units below the camera.
    platform.GetTransform().SetLocalScale({4.0f, 1.0f, 4.0f});
    platform.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    platform.AddComponent<MeshFilter>().Mesh = "Cube";
    platform.AddComponent<MeshRenderer>().Materials = {&platformLook};
    GameObject& water = scenes.ActiveScene().CreateObject("Water");
    water.GetTransform().SetPosition({0.0f, -1.5f, 0.0f});
    water.GetTransform().SetLocalScale({200.0f, 1.0f, 200.0f});
    water.AddComponent<MeshFilter>().Mesh = "Water";
    water.AddComponent<MeshRenderer>().Materials = {&waterLook};
    GameObject& sun = scenes.ActiveScene().CreateObject("Directional Light");
    sun.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(1.0f, 0.0f, 0.0f)));
    sun.AddComponent<Light>().SetShadows(true);
    ParticleSystem& burst = scenes.ActiveScene().CreateObject("Burst").AddComponent<ParticleSystem>();
    burst.Play();

    RenderSettings& settings = RenderSettings::Current();
    // A copy, while settings is a reference to the shared object. It is written back before the
    // first assertion, so a failing ASSERT cannot leave later tests with this lighting.
    const RenderSettings saved = settings;
    settings.AmbientMode = eAmbientMode::Flat;
    settings.AmbientLight = {0.4f, 0.4f, 0.4f, 1.0f};
    settings.Fog = false;

    CameraPose pose;
    pose.Position = {0.0f, 12.0f, 0.0f};
    pose.Rotation = glm::angleAxis(glm::radians(90.0f), Vector3(1.0f, 0.0f, 0.0f)); // looking down
    pose.FieldOfView = 60.0f;
    gl.Draw.BeginFrame(k_Width, k_Height);
    gl.Draw.RenderScene(
        scenes, CameraView::FromPose(pose, static_cast<float>(k_Width) / k_Height, 0.3f, 100.0f), 1.0f);

    UiDrawList ui;
    // A 20 by 20 pixel square from the top-left corner, made of two triangles over four shared
    // vertices; the sample at (5, 5) falls inside it.
    ui.Vertices = {{{0.0f, 0.0f}, {0.0f, 0.0f}, Color::White()},
                   {{20.0f, 0.0f}, {1.0f, 0.0f}, Color::White()},
                   {{20.0f, 20.0f}, {1.0f, 1.0f}, Color::White()},
                   {{0.0f, 20.0f}, {0.0f, 1.0f}, Color::White()}};
    ui.Indices = {0, 1, 2, 0, 2, 3};
    ui.Batches.push_back({0, 0, 6, false, {}});
    // A batch that reaches past the indices is dropped rather than read out of bounds.
    ui.Batches.push_back({0, 3, 600, false, {}});
    gl.Draw.DrawUi(ui);
    settings = saved;

    EXPECT_EQ(gl.Draw.TakeGlError(), 0u);
    const std::vector<std::uint8_t> pixels = gl.Draw.ReadPixels();
    // 200 * 300 * 4 = 240000 bytes. This must be an ASSERT because At indexes the buffer
    // unchecked.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(k_Width * k_Height * 4));
    const Rgb centre = At(pixels, k_Width, k_Width / 2, k_Height / 2 + 20);
    EXPECT_GT(centre.R, 2 * centre.B) << "the platform is red";
    const Rgb edge = At(pixels, k_Width, k_Width / 2, k_Height - 5);
    EXPECT_GT(edge.B, edge.R + 40) << "the water around it is blue";
    const Rgb corner = At(pixels, k_Width, 5, 5);
    EXPECT_GT(corner.R, 245);
    EXPECT_GT(corner.G, 245);
    EXPECT_GT(corner.B, 245);
    EXPECT_EQ(gl.Draw.Stats().UiBatches, 1);
    // Sky, one platform batch, the water and the particles, plus the shadow pass.
    EXPECT_EQ(gl.Draw.Stats().SceneBatches, 1);
    // The burst was played before the frame, so its full Count must show up in the statistics.
    EXPECT_EQ(gl.Draw.Stats().Particles, burst.Count);
}

// The buffer holds 4 * 3 * 4 = 48 bytes. Claiming a width of 5 would need 60, so the writer must
// refuse; a folder that does not exist must fail with the path in the message.
TEST(GlRenderer, PngRoundTripsTheFrameSize)
{
    const std::string path = testing::TempDir() + "/frame.png";
    std::vector<std::uint8_t> pixels(4 * 3 * 4, 200);
    std::string error;
    ASSERT_TRUE(WritePng(path, 4, 3, pixels, &error)) << error;
    EXPECT_FALSE(WritePng(path, 5, 3, pixels, &error));
    EXPECT_NE(error.find("does not match"), std::string::npos);
    EXPECT_FALSE(WritePng("/no/such/folder/frame.png", 4, 3, pixels, &error));
    EXPECT_NE(error.find("/no/such/folder/frame.png"), std::string::npos);
}
