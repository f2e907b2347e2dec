/*
 * Drives virtual cameras, the brain that chooses between them and the real camera through the
 * frame loop, and checks the resulting view. A test sets up a CameraWorld, moves targets or
 * switches cameras, runs frames and then reads the pose, because such changes show in the view
 * after a frame has run. With a step of 1/60 s and a linear blend of 1 s, blend progress equals
 * frames divided by 60, which explains the frame counts. The last test needs no loop and looks at
 * a camera's target size and at the shared list of enabled cameras.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/RenderTexture.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Engine;

namespace
{
constexpr float k_Frame = 1.0f / 60.0f;

// Angle in degrees of the single turn that takes a to b. The absolute value of w makes q and -q,
// which are the same rotation, give the same answer, so the result stays within 0 to 180. Unlike
// acos of w, atan2 keeps its precision for tiny angles, which matters for the 1e-3 degree check.
float AngleBetween(const Quaternion& a, const Quaternion& b)
{
    const Quaternion d = glm::inverse(a) * b;
    return glm::degrees(2.0f * std::atan2(glm::length(Vector3(d.x, d.y, d.z)), std::abs(d.w)));
}

// A main camera with its brain and two targets, stepped at 60 frames a second.
struct CameraWorld
{
    // The clock and screen size are global, so values left by an earlier test are replaced first.
    // The members are already built when this body runs, so the active scene holds both targets.
    CameraWorld()
    {
        Time::Reset();
        Screen::Set(1080, 1920, 0.0f);
        GameObject& eye = Scenes.ActiveScene().CreateObject("Main Camera");
        Cam = &eye.AddComponent<Camera>();
        Brain = &eye.AddComponent<CameraBrain>();
        Brain->SetDefaultBlend(1.0f, eEase::Linear);
        Player.SetPosition({1.0f, 0.0f, 2.0f});
        Doll.SetPosition({0.0f, 4.0f, 30.0f});
    }

    // Either target may be null. A new camera starts enabled, so of several added with equal
    // priority the last one is live until a test disables it.
    VirtualCamera& Add(const std::string& i_Name, Transform* i_Follow, Vector3 i_Offset, Transform* i_LookAt,
                       float i_Fov = 60.0f)
    {
        VirtualCamera& v = Scenes.ActiveScene().CreateObject(i_Name).AddComponent<VirtualCamera>();
        v.SetFollow(i_Follow);
        v.SetFollowOffset(i_Offset);
        v.SetLookAt(i_LookAt);
        v.SetFieldOfView(i_Fov);
        return v;
    }
    // The switch the game makes: every camera off, then the chosen one on.
    void SwitchTo(VirtualCamera& i_Camera, std::initializer_list<VirtualCamera*> i_All)
    {
        // The chosen camera is switched off too, which makes the final enabling count as the most
        // recent one. All this happens between two frames, so a frame sees just the outcome.
        for (VirtualCamera* c : i_All)
            c->SetEnabled(false);
        i_Camera.SetEnabled(true);
    }
    void Frames(int i_Count) { Loop.RunFrames(i_Count, k_Frame); }
    Vector3 EyePosition() const { return Cam->GetTransform().Position(); }

    // Scenes has to stay ahead of the members below: the loop and both targets are initialised
    // from it in declaration order, and destruction runs the other way.
    SceneManager Scenes;
    FrameLoop Loop{Scenes};
    Transform& Player = Scenes.ActiveScene().CreateObject("Player").GetTransform();
    Transform& Doll = Scenes.ActiveScene().CreateObject("Doll").GetTransform();
    Camera* Cam = nullptr;
    CameraBrain* Brain = nullptr;
};
} // namespace

TEST(VirtualCamera, FollowsAtItsOffsetAndLooksAtItsTarget)
{
    CameraWorld w;
    w.Add("Stand", &w.Player, {0.0f, 3.0f, -5.0f}, &w.Doll, 50.0f);
    w.Frames(1);
    EXPECT_LT(glm::length(w.EyePosition() - Vector3(1.0f, 3.0f, -3.0f)), 1e-5f);
    const Vector3 toDoll = glm::normalize(w.Doll.Position() - w.EyePosition());
    EXPECT_LT(glm::length(w.Cam->GetTransform().Forward() - toDoll), 1e-5f);
    // A camera without roll has an up vector whose y equals the horizontal length of its view
    // direction, and the cross product with world up has exactly that length.
    EXPECT_NEAR(w.Cam->GetTransform().Up().y, glm::length(glm::cross(toDoll, Vector3(0, 1, 0))), 1e-4f);
    EXPECT_FLOAT_EQ(w.Cam->FieldOfView(), 50.0f);

    // The look-at target sits at the screen's centre; the camera's right is the screen's right.
    const Vector3 centre = w.Cam->WorldToScreenPoint(w.Doll.Position());
    EXPECT_NEAR(centre.x, 540.0f, 0.05f);
    EXPECT_NEAR(centre.y, 960.0f, 0.05f);
    EXPECT_NEAR(centre.z, glm::length(w.Doll.Position() - w.EyePosition()), 1e-3f);
    const Vector3 right = w.Doll.Position() + w.Cam->GetTransform().Right();
    const Vector3 up = w.Doll.Position() + w.Cam->GetTransform().Up();
    EXPECT_GT(w.Cam->WorldToScreenPoint(right).x, 540.0f);
    EXPECT_GT(w.Cam->WorldToScreenPoint(up).y, 960.0f);

    // The target moves: the camera keeps its offset from it.
    w.Player.SetPosition({-4.0f, 0.0f, 8.0f});
    w.Frames(1);
    EXPECT_LT(glm::length(w.EyePosition() - Vector3(-4.0f, 3.0f, 3.0f)), 1e-5f);
}

TEST(VirtualCamera, DampingClosesTheGapGraduallyButGoingLiveSnaps)
{
    CameraWorld w;
    VirtualCamera& v = w.Add("Move", &w.Player, {0.0f, 2.0f, -4.0f}, &w.Player);
    v.SetDamping(0.5f);
    w.Frames(1);
    EXPECT_LT(glm::length(w.EyePosition() - Vector3(1.0f, 2.0f, -2.0f)), 1e-5f); // snapped on going live

    w.Player.SetPosition({2.0f, 0.0f, 2.0f});
    w.Frames(30); // half a second: 1 - e^-1 of the way
    // The target moved by 1 in x, and 30 frames equal one damping time of 0.5 s, so x reaches
    // about 1.632.
    EXPECT_NEAR(w.EyePosition().x, 1.0f + (1.0f - std::exp(-1.0f)), 2e-3f);
    // It still aims at the target from wherever it has got to.
    const Vector3 toPlayer = glm::normalize(w.Player.Position() - w.EyePosition());
    EXPECT_LT(glm::length(w.Cam->GetTransform().Forward() - toPlayer), 1e-5f);
}

TEST(CameraBrain, SwitchingBlendsFromTheOldViewToTheNewOne)
{
    CameraWorld w;
    VirtualCamera& menu = w.Add("Menu", &w.Player, {0.0f, 2.0f, 6.0f}, &w.Player, 40.0f);
    VirtualCamera& stand = w.Add("Stand", &w.Player, {0.0f, 6.0f, -8.0f}, &w.Doll, 60.0f);
    stand.SetEnabled(false);
    w.Frames(2);
    ASSERT_EQ(w.Brain->LiveCamera(), &menu);
    const CameraPose from = w.Brain->Output();

    w.SwitchTo(stand, {&menu, &stand});
    w.Frames(1);
    EXPECT_EQ(w.Brain->LiveCamera(), &stand);
    EXPECT_TRUE(w.Brain->IsBlending());
    w.Frames(29); // half of the 1 s blend, linear easing
    const CameraPose to = stand.Pose();
    const CameraPose half = w.Brain->Output();
    // The frame that noticed the switch already advanced the blend, so 1 + 29 frames make 30 / 60.
    EXPECT_NEAR(w.Brain->BlendProgress(), 0.5f, 1e-4f);
    EXPECT_LT(glm::length(half.Position - (from.Position + to.Position) * 0.5f), 1e-3f);
    EXPECT_NEAR(half.FieldOfView, 50.0f, 0.01f);
    EXPECT_NEAR(w.Cam->FieldOfView(), 50.0f, 0.01f);
    const float span = AngleBetween(from.Rotation, to.Rotation);
    // With a small turn the two half-angle checks below would pass for almost any rotation.
    ASSERT_GT(span, 30.0f);
    EXPECT_NEAR(AngleBetween(from.Rotation, half.Rotation), span / 2.0f, 0.1f);
    EXPECT_NEAR(AngleBetween(half.Rotation, to.Rotation), span / 2.0f, 0.1f);

    // This makes 61 frames in all, one more than the blend takes, so rounding in the summed time
    // cannot leave it just short of the end.
    w.Frames(31);
    EXPECT_FALSE(w.Brain->IsBlending());
    EXPECT_LT(glm::length(w.EyePosition() - stand.Pose().Position), 1e-5f);
    EXPECT_LT(AngleBetween(w.Cam->GetTransform().Rotation(), stand.Pose().Rotation), 1e-3f);
    EXPECT_FLOAT_EQ(w.Cam->FieldOfView(), 60.0f);
}

TEST(CameraBrain, AResolverShapesEachSwitchKnowingHowFarTheViewWouldTurn)
{
    CameraWorld w;
    VirtualCamera& menu = w.Add("Menu", &w.Player, {0.0f, 2.0f, 6.0f}, &w.Player);
    VirtualCamera& stand = w.Add("Stand", &w.Player, {0.0f, 6.0f, -8.0f}, &w.Doll);
    stand.SetEnabled(false);
    std::vector<CameraBlendRequest> asked;
    // The resolver replaces the default blend: two seconds toward stand, and zero, meaning a cut,
    // for any other destination.
    w.Brain->SetBlendResolver(
        [&](const CameraBlendRequest& i_Request)
        {
            asked.push_back(i_Request);
            return i_Request.To == &stand ? CameraBlend{2.0f, eEase::Linear}
                                          : CameraBlend{0.0f, eEase::Linear};
        });
    w.Frames(2);
    EXPECT_TRUE(asked.empty()) << "the first camera is shown as it is, with nothing to blend from";
    const CameraPose from = w.Brain->Output();

    w.SwitchTo(stand, {&menu, &stand});
    w.Frames(60);
    // Sixty frames passed but one request was made: the resolver is consulted at the switch, not
    // on each frame of the blend.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].From, &menu);
    EXPECT_EQ(asked[0].To, &stand);
    EXPECT_NEAR(asked[0].TurnDegrees, AngleBetween(from.Rotation, stand.Pose().Rotation), 0.05f);
    EXPECT_NEAR(w.Brain->BlendProgress(), 0.5f, 1e-3f) << "the resolver's 2 s, not the default 1 s";

    // Back mid-blend: the resolver says cut, and the view is the menu's at once.
    w.SwitchTo(menu, {&menu, &stand});
    w.Frames(1);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].From, &stand);
    EXPECT_FALSE(w.Brain->IsBlending());
    EXPECT_LT(glm::length(w.EyePosition() - menu.Pose().Position), 1e-5f);
}

TEST(CameraBrain, SwitchingToTheActiveCameraChangesNothing)
{
    CameraWorld w;
    VirtualCamera& menu = w.Add("Menu", &w.Player, {0.0f, 2.0f, 6.0f}, &w.Player);
    VirtualCamera& stand = w.Add("Stand", &w.Player, {0.0f, 6.0f, -8.0f}, &w.Doll);
    menu.SetEnabled(false);
    menu.SetDamping(0.3f);
    w.Frames(3);
    ASSERT_EQ(w.Brain->LiveCamera(), &stand);
    const Vector3 before = w.EyePosition();

    // The live camera goes off and on again before the next frame; the choice is the same
    // afterwards, so no blend may start.
    w.SwitchTo(stand, {&menu, &stand});
    w.Frames(1);
    EXPECT_EQ(w.Brain->LiveCamera(), &stand);
    EXPECT_FALSE(w.Brain->IsBlending());
    EXPECT_LT(glm::length(w.EyePosition() - before), 1e-6f);
}

TEST(CameraBrain, PriorityThenMostRecentlyEnabledDecidesAndNoCameraHoldsTheView)
{
    CameraWorld w;
    w.Brain->SetDefaultBlend(0.0f, eEase::Linear); // cuts, to read the choice at once
    VirtualCamera& a = w.Add("A", &w.Player, {0.0f, 1.0f, -3.0f}, nullptr);
    VirtualCamera& b = w.Add("B", &w.Player, {0.0f, 5.0f, -3.0f}, nullptr);
    w.Frames(1);
    EXPECT_EQ(w.Brain->LiveCamera(), &b);
    // Going off and on again makes a the most recently enabled, which beats b while priorities are
    // equal.
    a.SetEnabled(false);
    a.SetEnabled(true);
    w.Frames(1);
    EXPECT_EQ(w.Brain->LiveCamera(), &a);
    // Priority comes before recency: b was enabled earlier but wins with 20 over a's default.
    b.SetPriority(20);
    w.Frames(1);
    EXPECT_EQ(w.Brain->LiveCamera(), &b);
    EXPECT_LT(glm::length(w.EyePosition() - Vector3(1.0f, 5.0f, -1.0f)), 1e-5f);

    a.SetEnabled(false);
    b.SetEnabled(false);
    // The player moves so that a camera still being followed would give itself away; the view must
    // stay at the last live position.
    w.Player.SetPosition({9.0f, 0.0f, 9.0f});
    w.Frames(2);
    EXPECT_EQ(w.Brain->LiveCamera(), nullptr);
    EXPECT_LT(glm::length(w.EyePosition() - Vector3(1.0f, 5.0f, -1.0f)), 1e-5f);
}

TEST(CameraBrain, AnInterruptedBlendStartsAgainFromTheViewOfThatMoment)
{
    CameraWorld w;
    VirtualCamera& a = w.Add("A", &w.Player, {0.0f, 2.0f, -6.0f}, &w.Player);
    VirtualCamera& b = w.Add("B", &w.Player, {8.0f, 2.0f, 0.0f}, &w.Player);
    VirtualCamera& c = w.Add("C", &w.Player, {-8.0f, 2.0f, 0.0f}, &w.Player);
    b.SetEnabled(false);
    c.SetEnabled(false);
    w.Frames(1);
    w.SwitchTo(b, {&a, &b, &c});
    w.Frames(30);
    // Half of the way from a to b, kept to show that the next blend starts here and not at either
    // camera.
    const Vector3 midway = w.EyePosition();

    w.SwitchTo(c, {&a, &b, &c});
    w.Frames(1);
    EXPECT_TRUE(w.Brain->IsBlending());
    EXPECT_NEAR(w.Brain->BlendProgress(), 1.0f / 60.0f, 1e-4f);
    // No jump: one frame's worth of the way from the midway view toward C.
    const Vector3 expected = glm::mix(midway, c.Pose().Position, 1.0f / 60.0f);
    EXPECT_LT(glm::length(w.EyePosition() - expected), 1e-3f);
    w.Frames(60);
    EXPECT_LT(glm::length(w.EyePosition() - c.Pose().Position), 1e-5f);
}

TEST(CameraBrain, TheCameraBeingLeftKeepsTrackingAndATargetMayDisappear)
{
    CameraWorld w;
    GameObject& body = w.Scenes.ActiveScene().CreateObject("Body");
    body.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    VirtualCamera& move = w.Add("Move", &body.GetTransform(), {0.0f, 3.0f, -5.0f}, &body.GetTransform());
    VirtualCamera& over = w.Add("Over", &w.Doll, {0.0f, 10.0f, 0.0f}, &w.Doll);
    over.SetEnabled(false);
    w.Frames(1);
    w.SwitchTo(over, {&move, &over});
    w.Frames(10);
    // The left camera still follows its moving target while the view blends away from it.
    body.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    w.Frames(1);
    EXPECT_LT(glm::length(move.Pose().Position - Vector3(4.0f, 3.0f, -5.0f)), 1e-5f);

    // The followed body is destroyed (a skin swap): the camera stays where it was, nothing breaks.
    w.Scenes.DestroyImmediate(body);
    w.Frames(60);
    // Destroying the object clears the reference: Follow returns null and not a dangling pointer,
    // and the pose keeps its last value.
    EXPECT_EQ(move.Follow(), nullptr);
    EXPECT_LT(glm::length(move.Pose().Position - Vector3(4.0f, 3.0f, -5.0f)), 1e-5f);
    // 10 + 1 + 60 frames exceed the 60 of the blend, so the view has arrived.
    EXPECT_LT(glm::length(w.EyePosition() - over.Pose().Position), 1e-5f);
}

TEST(Camera, ATargetGivesItsSizeAndOnlyCamerasThatAreOnAreListed)
{
    Screen::Set(1080, 1920, 0.0f);
    SceneManager scenes;
    GameObject& eye = scenes.ActiveScene().CreateObject("Eye");
    Camera& camera = eye.AddComponent<Camera>();
    EXPECT_EQ(camera.PixelWidth(), 1080);
    // From here the texture, not the screen, sets the pixel size: 300 / 200 gives aspect 1.5 and
    // the middle is (150, 100).
    camera.SetTargetTexture(RenderTexture::Make(300, 200));
    EXPECT_EQ(camera.PixelWidth(), 300);
    EXPECT_EQ(camera.PixelHeight(), 200);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.5f);
    EXPECT_EQ(camera.WorldToScreenPoint(eye.GetTransform().Position() + Vector3(0.0f, 0.0f, 5.0f)),
              Vector3(150.0f, 100.0f, 5.0f))
        << "the middle of the target";

    // Counts occurrences, so both a missing camera and one listed twice are noticed.
    const auto listed = [](const Camera* i_Camera)
    {
        const std::vector<Camera*>& on = Camera::Enabled();
        return std::count(on.begin(), on.end(), i_Camera);
    };
    Camera& other = scenes.ActiveScene().CreateObject("Other").AddComponent<Camera>();
    EXPECT_EQ(listed(&camera), 1);
    camera.SetEnabled(false);
    EXPECT_EQ(listed(&camera), 0);
    EXPECT_EQ(listed(&other), 1) << "the one moved into the freed slot is still found";
    camera.SetEnabled(true);
    other.GetGameObject().SetActive(false);
    EXPECT_EQ(listed(&other), 0);
    EXPECT_EQ(listed(&camera), 1);
    // The list is shared by the whole process, so only the difference is compared. The camera
    // reference dangles after the destruction and must not be used.
    const size_t before = Camera::Enabled().size();
    scenes.DestroyImmediate(eye);
    EXPECT_EQ(Camera::Enabled().size(), before - 1);
}
