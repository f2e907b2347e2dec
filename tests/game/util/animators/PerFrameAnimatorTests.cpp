/*
 * Runs components that animate something over time and compares the result with values worked out
 * by hand: rotation, texture coordinates, a material's texture offset, a canvas group's alpha and
 * particle time. Each test builds its objects in the live game scene, sets the fields before the
 * next frame, and then runs a known stretch of the clock. FadeCanvas goes through Author because
 * its very first enable is part of what is tested.
 */
#include "AnimatorWorld.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "game/util/animators/FadeCanvas.h"
#include "game/util/animators/FixedTimeParticleSystem.h"
#include "game/util/animators/SimpleRotator.h"
#include "game/util/animators/SimpleRotatorV2.h"
#include "game/util/animators/SteppedParticleEffect.h"
#include "game/util/animators/TexturedMeshFilter.h"
#include "game/util/animators/UVPanner.h"
#include "game/util/animators/UVPannerPerformance.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace KestruneSDKSlim
{
namespace
{
using Testing::AboutY;
using Testing::SameRotation;

class PerFrameAnimatorTest : public Testing::AnimatorWorld
{
};

// One second at 90 degrees per second about y, whichever callback turns it: a rotator turning in
// more than one callback would show a multiple.
TEST_F(PerFrameAnimatorTest, RotatorsTurnAtTheirSpeedInTheirCallback)
{
    using Add = std::function<void(Engine::GameObject&)>;
    // Speed 45 times a vector of length 2 gives the 90 degrees per second, so a rotator that
    // normalised the vector would reach only 45 degrees and fail.
    auto simple = [](SimpleRotator::eUpdateType i_Type) -> Add
    {
        return [i_Type](Engine::GameObject& i_Object)
        {
            SimpleRotator& rotator = i_Object.AddComponent<SimpleRotator>();
            rotator.UpdateType = i_Type;
            rotator.Speed = 45.0f;
            rotator.RotationVector = {0, 2, 0};
        };
    };
    struct Case
    {
        const char* Name;
        Add AddRotator;
    };
    const Case cases[] = {
        {"each frame", simple(SimpleRotator::eUpdateType::Update)},
        {"each physics step", simple(SimpleRotator::eUpdateType::FixedUpdate)},
        {"late in each frame", simple(SimpleRotator::eUpdateType::LateUpdate)},
        {"second version",
         [](Engine::GameObject& i_Object)
         {
             SimpleRotatorV2& rotator = i_Object.AddComponent<SimpleRotatorV2>();
             rotator.Speed = 90.0f;
             rotator.RotationVector = {0, 1, 0};
         }},
    };
    for (const Case& c : cases)
    {
        Engine::GameObject& object = Object(c.Name);
        // The starting tilt tells local from world turning: tilted * AboutY(90) turns about the
        // object's own y axis, while a turn about the world's y would be AboutY(90) * tilted, a
        // different rotation.
        const Engine::Quaternion tilted = glm::angleAxis(glm::radians(20.0f), Engine::Vector3(0, 0, 1));
        object.GetTransform().SetLocalRotation(tilted);
        c.AddRotator(object);
        Seconds(1.0f);
        // SameRotation lets about half a degree pass, less than the 1.5 degrees of one 60 Hz
        // frame, so one frame too many or too few shows.
        EXPECT_TRUE(SameRotation(object.GetTransform().LocalRotation(), tilted * AboutY(90.0f))) << c.Name;
        object.SetActive(false);
    }
}

TEST_F(PerFrameAnimatorTest, UVPannerScrollsItsOwnCopyOfTheMesh)
{
    auto shared = std::make_shared<TexturedMesh>(TexturedMesh{{{0, 0}, {1, 0}, {0, 1}}});
    Engine::GameObject& object = Object("Water");
    TexturedMeshFilter& filter = object.AddComponent<TexturedMeshFilter>();
    filter.SharedMesh = shared;
    UVPanner& panner = object.AddComponent<UVPanner>();
    panner.MeshFilter = &filter;
    panner.UVScale = {2, 1};
    panner.UVPanDirection = {1, 0};
    panner.AnimationSpeed = 0.5f;

    // Sixty frames are one second, so the pan is 0.5 * (1, 0) and each coordinate becomes uv *
    // UVScale + pan: (1, 0) gives (2 + 0.5, 0) = (2.5, 0).
    World.Frames(60);
    ASSERT_NE(filter.DrawnMesh(), shared.get());
    EXPECT_EQ(shared->UVs[1], Engine::Vector2(1, 0)) << "the shared mesh is left alone";
    const Engine::Vector2 expected[] = {{0.5f, 0.0f}, {2.5f, 0.0f}, {0.5f, 1.0f}};
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(filter.DrawnMesh()->UVs[i].x, expected[i].x, 1e-4f) << i;
        EXPECT_NEAR(filter.DrawnMesh()->UVs[i].y, expected[i].y, 1e-4f) << i;
    }
}

TEST_F(PerFrameAnimatorTest, UVPannerPerformanceMovesTheMaterialOffsetAFrameBehind)
{
    Engine::Material material("Water");
    material.SetVector("_WaveTex_ST", {2, 3, 0, 0});
    Engine::GameObject& object = Object("Waves");
    UVPannerPerformance& panner = object.AddComponent<UVPannerPerformance>();
    panner.Material = &material;
    panner.TextureName = "_WaveTex";
    panner.AnimationDir = {0, 1};
    panner.AnimationSpeed = 6.0f;

    // Speed 6 over a 1/60 s frame adds 0.1. The material gets each sum one frame late: after the
    // first frame it still shows 0 while TextureOffset() is 0.1, and after the second it shows
    // that 0.1.
    World.Frames(1);
    EXPECT_EQ(material.GetVector("_WaveTex_ST"), Engine::Vector4(2, 3, 0, 0));
    EXPECT_NEAR(panner.TextureOffset().y, 0.1f, 1e-5f);
    World.Frames(1);
    const Engine::Vector4 st = material.GetVector("_WaveTex_ST");
    EXPECT_EQ(st.x, 2.0f) << "tiling kept";
    EXPECT_EQ(st.y, 3.0f);
    EXPECT_NEAR(st.w, 0.1f, 1e-5f);

    // A texture without tiling yet gets tiling one.
    panner.TextureName = "_FoamTex";
    // The running offset belongs to the panner, not to the texture: the new name receives the 0.2
    // summed over the first two frames.
    World.Frames(1);
    const Engine::Vector4 foam = material.GetVector("_FoamTex_ST");
    EXPECT_EQ(foam.x, 1.0f);
    EXPECT_NEAR(foam.w, 0.2f, 1e-5f);
}

TEST_F(PerFrameAnimatorTest, FadeCanvasSnapsOnceThenFadesInOnEveryEnable)
{
    Engine::GameObject& object = Object("Panel");
    Engine::CanvasGroup& group = object.AddComponent<Engine::CanvasGroup>();
    // The canvas group is added first, since SetRefs() returns false on an object without one, as
    // the bare object below shows. Activation then spends the snap: alpha is 1 at once and
    // SnapOnce() reads false.
    FadeCanvas& fade = Author<FadeCanvas>(object,
                                          [](FadeCanvas& i_Fade)
                                          {
                                              ASSERT_TRUE(i_Fade.SetRefs());
                                              i_Fade.SetSnapOnce(true);
                                              i_Fade.SetDuration(1.0f);
                                          });
    EXPECT_EQ(group.Alpha, 1.0f);
    EXPECT_FALSE(fade.SnapOnce());

    // With the snap spent, each enable starts from 0. The fade is linear over 1 s, so half a
    // second gives 0.5; the further 0.6 s reaches 1.1 s, past the end, where alpha is exactly 1.
    for (int enable = 0; enable < 2; ++enable)
    {
        object.SetActive(false);
        object.SetActive(true);
        EXPECT_EQ(group.Alpha, 0.0f) << enable;
        Seconds(0.5f);
        EXPECT_NEAR(group.Alpha, 0.5f, 1e-3f) << enable;
        Seconds(0.6f);
        EXPECT_EQ(group.Alpha, 1.0f) << enable;
    }

    // Re-enabled mid-fade: the old fade ends first, the new one starts from transparent.
    object.SetActive(false);
    object.SetActive(true);
    Seconds(0.25f);
    const Engine::TweenHandle first = fade.FadeTween();
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(group.Alpha, 0.0f);

    Engine::GameObject& bare = Object("Bare");
    FadeCanvas& noGroup =
        Author<FadeCanvas>(bare, [](FadeCanvas& i_Fade) { EXPECT_FALSE(i_Fade.SetRefs()); });
    EXPECT_FALSE(noGroup.FadeTween().IsActive());
}

TEST_F(PerFrameAnimatorTest, FixedTimeParticleSystemAdvancesByPhysicsSteps)
{
    Engine::GameObject& object = Object("Confetti");
    SteppedParticleEffect& effect = object.AddComponent<SteppedParticleEffect>();
    SteppedParticleEffect& child = Object("Sparks", &object).AddComponent<SteppedParticleEffect>();
    FixedTimeParticleSystem& system = object.AddComponent<FixedTimeParticleSystem>();
    system.ps = &effect;

    Seconds(0.5f);
    EXPECT_EQ(effect.Time(), 0.0f) << "nothing runs before Play";
    // Moves the child off zero, so that the zero after Play() shows a restart.
    child.Simulate(0.3f, false, false);
    system.Play();
    EXPECT_TRUE(system.playing);
    EXPECT_EQ(child.Time(), 0.0f) << "children restart too";

    Seconds(1.0f);
    EXPECT_NEAR(effect.Time(), 1.0f, 1e-4f);
    EXPECT_NEAR(child.Time(), 1.0f, 1e-4f);
    // Whatever the frame rate: ten 0.1 s frames are five physics steps each.
    World.Loop->RunFrames(10, 0.1f);
    // Ten frames of five steps are 50 steps of 0.02 s, one more second on top of the first.
    EXPECT_NEAR(effect.Time(), 2.0f, 1e-4f);

    system.Stop();
    Seconds(0.5f);
    EXPECT_NEAR(effect.Time(), 2.0f, 1e-4f) << "a stop leaves the particles where they are";
    system.Play();
    EXPECT_EQ(effect.Time(), 0.0f);
}
} // namespace
} // namespace KestruneSDKSlim
