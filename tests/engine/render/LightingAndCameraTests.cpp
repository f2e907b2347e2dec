/*
 * Checks the values the renderer works from without opening a window: SceneLighting::From turns
 * RenderSettings and an optional Light into plain colours, directions and fog distances, and
 * CameraView::FromPose turns a pose into a view-projection matrix. The lighting tests compare
 * results with the settings they came from, including the case with no light. The camera test
 * projects points placed around the pose and checks which side of the picture they land on.
 */
#include "engine/camera/CameraPose.h"
#include "engine/core/SceneManager.h"
#include "engine/render/CameraView.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneLighting.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace
{
// Alpha is not compared, because the lighting values have three components.
void ExpectRgb(Vector3 i_Actual, Color i_Expected)
{
    EXPECT_NEAR(i_Actual.x, i_Expected.r, 1e-5f);
    EXPECT_NEAR(i_Actual.y, i_Expected.g, 1e-5f);
    EXPECT_NEAR(i_Actual.z, i_Expected.b, 1e-5f);
}

// Applies the perspective divide, so x, y and z come out in the -1 to 1 range for visible points.
// It suits points in front of the camera: a negative w would flip the signs.
Vector3 Project(const CameraView& i_View, Vector3 i_World)
{
    const Vector4 clip = i_View.ViewProjection() * Vector4(i_World, 1.0f);
    return Vector3(clip) / clip.w;
}
} // namespace

TEST(SceneLighting, AmbientModesGiveTheShaderThreeColours)
{
    RenderSettings settings;
    settings.AmbientSkyColor = {0.9f, 0.8f, 0.7f, 1.0f};
    settings.AmbientEquatorColor = {0.5f, 0.4f, 0.3f, 1.0f};
    settings.AmbientGroundColor = {0.2f, 0.1f, 0.05f, 1.0f};
    settings.AmbientLight = {0.3f, 0.6f, 0.9f, 1.0f};
    // Half intensity makes it visible which modes use it: the table expects it in Skybox alone,
    // where a sky red of 0.9 becomes 0.45, while the other three modes pass their colours through
    // unscaled.
    settings.AmbientIntensity = 0.5f;
    struct Case
    {
        eAmbientMode Mode;
        Color Sky, Equator, Ground;
    };
    const Case cases[] = {
        {eAmbientMode::Trilight, settings.AmbientSkyColor, settings.AmbientEquatorColor,
         settings.AmbientGroundColor},
        {eAmbientMode::Flat, settings.AmbientLight, settings.AmbientLight, settings.AmbientLight},
        {eAmbientMode::Custom, settings.AmbientLight, settings.AmbientLight, settings.AmbientLight},
        {eAmbientMode::Skybox, settings.AmbientSkyColor * 0.5f, settings.AmbientEquatorColor * 0.5f,
         settings.AmbientGroundColor * 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        settings.AmbientMode = c.Mode;
        // The ambient colours must not depend on a light, so none is passed.
        const SceneLighting lighting = SceneLighting::From(settings, nullptr);
        ExpectRgb(lighting.AmbientSky, c.Sky);
        ExpectRgb(lighting.AmbientEquator, c.Equator);
        ExpectRgb(lighting.AmbientGround, c.Ground);
    }
}

TEST(SceneLighting, FogAndLightComeThrough)
{
    RenderSettings settings;
    settings.Fog = true;
    settings.FogColor = {0.1f, 0.2f, 0.3f, 1.0f};
    settings.FogStartDistance = 40.0f;
    settings.FogEndDistance = 160.0f;
    SceneManager scenes;
    GameObject& sun = scenes.ActiveScene().CreateObject("Directional Light");
    sun.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(1.0f, 0.0f, 0.0f)));
    Light& light = sun.AddComponent<Light>();
    light.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    light.SetIntensity(2.0f);
    light.SetShadows(true);

    const SceneLighting lit = SceneLighting::From(settings, &light);
    EXPECT_TRUE(lit.Fog);
    ExpectRgb(lit.FogColor, settings.FogColor);
    EXPECT_FLOAT_EQ(lit.FogStart, 40.0f);
    EXPECT_FLOAT_EQ(lit.FogEnd, 160.0f);
    // Colour times intensity: (1, 0.5, 0.25) * 2 = (2, 1, 0.5). The red value above 1 shows that
    // the product is not clamped.
    ExpectRgb(lit.LightColor, {2.0f, 1.0f, 0.5f, 1.0f});
    EXPECT_TRUE(lit.Shadows);
    // Pitched down a quarter turn: the light travels straight down.
    EXPECT_NEAR(lit.LightDirection.y, -1.0f, 1e-5f);

    // No light: black, no shadows. An empty fog range keeps the shader's division finite.
    settings.FogEndDistance = settings.FogStartDistance;
    // Start and end are both 40 here, and FogEnd must still come out above FogStart. The null
    // light is a valid input, not an error.
    const SceneLighting dark = SceneLighting::From(settings, nullptr);
    ExpectRgb(dark.LightColor, Color::Black());
    EXPECT_FALSE(dark.Shadows);
    EXPECT_GT(dark.FogEnd, dark.FogStart);
}

TEST(CameraView, ProjectsLikeTheEngineCamera)
{
    CameraPose pose;
    pose.Position = {0.0f, 5.0f, -10.0f};
    pose.Rotation = glm::angleAxis(glm::radians(20.0f), Vector3(1.0f, 0.0f, 0.0f)); // tilted down
    pose.FieldOfView = 60.0f;
    // An aspect of 0.5625 is 9 / 16, a portrait picture, with near and far planes at 0.3 and 400.
    const CameraView view = CameraView::FromPose(pose, 0.5625f, 0.3f, 400.0f);
    // An unrotated camera looks along +Z. Turning it 20 degrees about +X gives (0, -sin 20, cos
    // 20), so y is about -0.342.
    EXPECT_NEAR(view.Forward.y, -std::sin(glm::radians(20.0f)), 1e-5f);

    // Straight ahead lands in the middle, in front of the camera; +X to the right, up is up.
    const Vector3 ahead = Project(view, pose.Position + view.Forward * 10.0f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
    EXPECT_GT(ahead.z, -1.0f);
    EXPECT_LT(ahead.z, 1.0f);
    // The offsets are turned with the camera. World axes would not do for up, since the camera is
    // tilted and a world-up step would also change the depth.
    const Vector3 right = pose.Rotation * Vector3(1.0f, 0.0f, 0.0f);
    const Vector3 up = pose.Rotation * Vector3(0.0f, 1.0f, 0.0f);
    EXPECT_GT(Project(view, pose.Position + view.Forward * 10.0f + right).x, 0.0f);
    EXPECT_GT(Project(view, pose.Position + view.Forward * 10.0f + up).y, 0.0f);
    // Nearer is smaller in depth; behind the camera is outside the clip volume.
    EXPECT_LT(Project(view, pose.Position + view.Forward * 5.0f).z, ahead.z);
    // Checked in clip space before any divide: the sign of w is what tells a point behind the
    // camera, and dividing by it would hide that.
    const Vector4 behind = view.ViewProjection() * Vector4(pose.Position - view.Forward, 1.0f);
    EXPECT_LT(behind.w, 0.0f);
    // The portrait aspect squeezes x: a point one unit right at depth d is further out than one
    // unit up.
    EXPECT_GT(Project(view, pose.Position + view.Forward * 10.0f + right).x,
              Project(view, pose.Position + view.Forward * 10.0f + up).y);
}
