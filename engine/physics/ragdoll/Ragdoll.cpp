/*
 * Turns an animated skeleton into jointed rigid bodies when its weights, state or mode ask for it,
 * and back again. Awake builds and parks the limbs; after that the setters and the enable hooks
 * meet in UpdateSimulation, which picks the main body alone, the full doll, or the main body
 * toppling in one piece. While the doll is articulated, BeforeStep drives the limbs toward the
 * animated pose, and AfterStep and LateUpdate write the limbs back to the bones. CaptureTargets
 * must read the bones before WriteBones overwrites them. m_Muscles, m_Limbs and m_Joints share one
 * index.
 */
#include "engine/physics/ragdoll/Ragdoll.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/WorldCore.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace Engine
{
using namespace PhysicsMath;

namespace
{
// Selects how BuildMuscles measures a bone that has no collider: the boxes take their width from
// the paired legs or arms, the sphere its radius from the torso, a limb its size from its own
// segment.
enum class eShape
{
    PelvisBox,
    TorsoBox,
    HeadSphere,
    Limb,
};

// Limits are kept in radians: 140 degrees becomes about 2.44.
constexpr float Degrees(float i_Degrees)
{
    return i_Degrees * std::numbers::pi_v<float> / 180.0f;
}

// One row per muscle. The lengths are ratios, so the same table fits skeletons of different sizes;
// a row whose bone is not found is skipped.
struct MuscleSpec
{
    std::string_view Bone;
    std::string_view Tail; // the bone the segment runs to
    eMuscleGroup Group;
    // Refers to table rows, not to m_Muscles, whose indices shift when a bone is missing;
    // BuildMuscles translates between the two.
    int Parent; // index in k_Muscles, -1 for the root
    eShape Shape;
    float Thickness;    // limb radius as a fraction of the segment
    float Reach;        // limb length as a fraction of the segment (a forearm covers the hand)
    // The eleven fractions add up to 1, so a complete doll weighs as much as the main body.
    float MassFraction; // of the main body's mass
    Joint::eType JointType;
    Joint::Limits Limits;
};

// Parents come before their children. Hinge angles are the child's turn about the bone's right
// axis: a forearm folds forward (negative), a shin folds back (positive).
const std::array<MuscleSpec, 11> k_Muscles = {{
    {"Pelvis",
     "Spine",
     eMuscleGroup::Hips,
     -1,
     eShape::PelvisBox,
     0.0f,
     1.0f,
     0.15f,
     Joint::eType::ConeTwist,
     {}},
    {"Spine",
     "Neck",
     eMuscleGroup::Spine,
     0,
     eShape::TorsoBox,
     0.0f,
     1.0f,
     0.34f,
     Joint::eType::ConeTwist,
     {Degrees(25.0f), Degrees(25.0f), Degrees(20.0f), 0.0f, 0.0f}},
    {"Head",
     "",
     eMuscleGroup::Head,
     1,
     eShape::HeadSphere,
     0.0f,
     1.0f,
     0.08f,
     Joint::eType::ConeTwist,
     {Degrees(40.0f), Degrees(40.0f), Degrees(45.0f), 0.0f, 0.0f}},
    {"UpperArm.L",
     "LowerArm.L",
     eMuscleGroup::Arm,
     1,
     eShape::Limb,
     0.22f,
     1.0f,
     0.03f,
     Joint::eType::ConeTwist,
     {Degrees(85.0f), Degrees(85.0f), Degrees(45.0f), 0.0f, 0.0f}},
    {"LowerArm.L",
     "Hand.L",
     eMuscleGroup::Arm,
     3,
     eShape::Limb,
     0.2f,
     1.3f,
     0.025f,
     Joint::eType::Hinge,
     {0.0f, 0.0f, 0.0f, Degrees(-140.0f), 0.0f}},
    {"UpperArm.R",
     "LowerArm.R",
     eMuscleGroup::Arm,
     1,
     eShape::Limb,
     0.22f,
     1.0f,
     0.03f,
     Joint::eType::ConeTwist,
     {Degrees(85.0f), Degrees(85.0f), Degrees(45.0f), 0.0f, 0.0f}},
    {"LowerArm.R",
     "Hand.R",
     eMuscleGroup::Arm,
     5,
     eShape::Limb,
     0.2f,
     1.3f,
     0.025f,
     Joint::eType::Hinge,
     {0.0f, 0.0f, 0.0f, Degrees(-140.0f), 0.0f}},
    {"UpperLeg.L",
     "LowerLeg.L",
     eMuscleGroup::Leg,
     0,
     eShape::Limb,
     0.2f,
     1.0f,
     0.1f,
     Joint::eType::ConeTwist,
     {Degrees(60.0f), Degrees(60.0f), Degrees(20.0f), 0.0f, 0.0f}},
    {"LowerLeg.L",
     "Foot.L",
     eMuscleGroup::Leg,
     7,
     eShape::Limb,
     0.17f,
     1.0f,
     0.06f,
     Joint::eType::Hinge,
     {0.0f, 0.0f, 0.0f, 0.0f, Degrees(140.0f)}},
    {"UpperLeg.R",
     "LowerLeg.R",
     eMuscleGroup::Leg,
     0,
     eShape::Limb,
     0.2f,
     1.0f,
     0.1f,
     Joint::eType::ConeTwist,
     {Degrees(60.0f), Degrees(60.0f), Degrees(20.0f), 0.0f, 0.0f}},
    {"LowerLeg.R",
     "Foot.R",
     eMuscleGroup::Leg,
     9,
     eShape::Limb,
     0.17f,
     1.0f,
     0.06f,
     Joint::eType::Hinge,
     {0.0f, 0.0f, 0.0f, 0.0f, Degrees(140.0f)}},
}};

// Every bone the muscles are placed on or measured by.
constexpr std::array<std::string_view, 16> k_SkeletonBones = {
    "Pelvis", "Spine",      "Neck",       "Head",   "UpperArm.L", "LowerArm.L",
    "Hand.L", "UpperArm.R", "LowerArm.R", "Hand.R", "UpperLeg.L", "LowerLeg.L",
    "Foot.L", "UpperLeg.R", "LowerLeg.R", "Foot.R"};

// Sizes used when a measuring bone is missing: a plausible limb of a 1.8 m figure.
constexpr float k_FallbackSegment = 0.3f;
// Stands for the shoulder width. The pelvis divides it by 1.8 first, because its box multiplies
// the hip distance by 1.8 again.
constexpr float k_FallbackWidth = 0.35f;

constexpr float k_MuscleDrag = 0.05f;
constexpr float k_MuscleAngularDrag = 0.85f;
// Caps on what the drives ask for, so a far target pulls hard without blowing the doll apart.
constexpr float k_MaxDriveSpeed = 30.0f;
// Radians per second, as the drives divide a rotation vector by the step time.
constexpr float k_MaxDriveTurn = 50.0f;
// Angular drag of a main body falling as one piece.
constexpr float k_OneBodyAngularDrag = 0.9f;

// Starts at 1 because MayMeet reads group 0 as belonging to no group.
int g_NextGroup = 1;

// Keeps the direction and shortens only what is too long, so a zero vector is never divided by its
// length.
Vector3 ClampLength(Vector3 i_V, float i_Max)
{
    const float length = glm::length(i_V);
    return length > i_Max ? i_V * (i_Max / length) : i_V;
}

// The rotation as axis times angle (radians), the short way round.
btVector3 RotationVector(btQuaternion i_Q)
{
    // q and -q are the same rotation, but a negative w describes it as more than half a turn.
    // Flipping the sign makes 350 degrees one way into 10 degrees the other way.
    if (i_Q.w() < 0.0f)
        i_Q = -i_Q;
    const btVector3 axis(i_Q.x(), i_Q.y(), i_Q.z());
    const float sinHalf = axis.length();
    // For a tiny angle the sine of the half angle is about the half angle, so twice the vector
    // part is already the answer, and the division by sinHalf below is avoided.
    if (sinHalf < 1e-7f)
        return axis * 2.0f;
    // The vector part has length sinHalf, so scaling by angle / sinHalf normalizes the axis and
    // applies the angle at once.
    const float angle = 2.0f * std::atan2(sinHalf, i_Q.w());
    return axis * (angle / sinHalf);
}

// The rotation turned the short way until its up axis is the world's.
Quaternion Upright(Quaternion i_Rotation)
{
    // The correction is found in world space, hence it multiplies from the left. A rotation that
    // is already upright comes back unchanged, whatever its heading.
    const btVector3 up = ToBt(i_Rotation * Vector3(0.0f, 1.0f, 0.0f));
    return glm::normalize(FromBt(shortestArcQuat(up, btVector3(0.0f, 1.0f, 0.0f))) * i_Rotation);
}

// How far the main body's capsules reach above its object (its feet), along its up axis.
float OneBodyHeight(const Rigidbody& i_Main)
{
    // Starting from zero keeps the result from dropping below the feet, also with no capsule at
    // all. A capsule centred at y 0.9 with height 1.8 reaches 0.9 + 0.9 = 1.8.
    float top = 0.0f;
    for (const Collider* collider : i_Main.Colliders())
        if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider))
            top = std::max(top, capsule->Center().y + 0.5f * capsule->Height());
    return top;
}

// Returns 0, 1 or 2 for x, y or z, ignoring the sign; a tie goes to the earlier axis. (0.1, -0.4,
// 0.1) gives 1. BuildMuscles casts the number to eAxis.
int DominantAxis(Vector3 i_V)
{
    const Vector3 a = glm::abs(i_V);
    return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// A rotation whose X axis runs along i_Along and, for a hinge, whose Z axis is i_Hinge.
Quaternion JointRotation(Vector3 i_Along, Vector3 i_Hinge, Joint::eType i_Type)
{
    // Needs a direction with length, since normalizing a zero vector has no result. BuildMuscles
    // replaces segments that are too short before it gets here.
    const btVector3 along = ToBt(glm::normalize(i_Along));
    if (i_Type == Joint::eType::ConeTwist)
        return FromBt(shortestArcQuat(btVector3(1.0f, 0.0f, 0.0f), along));
    btVector3 z = ToBt(glm::normalize(i_Hinge));
    // The hinge axis is kept exactly and the bone direction gives way: its part along z is
    // removed, so x ends up perpendicular to the hinge.
    btVector3 x = (along - z * along.dot(z));
    x = x.length2() > 1e-8f ? x.normalized() : z.cross(btVector3(0.0f, 1.0f, 0.0f)).normalized();
    const btVector3 y = z.cross(x);
    btQuaternion rotation;
    // The matrix takes its numbers row by row, so writing x, y and z as columns makes it carry the
    // unit axes onto them.
    btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()).getRotation(rotation);
    return FromBt(rotation);
}
} // namespace

// A world frame as WorldPose composes it: position, rotation and the scales multiplied down.
struct Ragdoll::Frame
{
    Vector3 Position;
    Quaternion Rotation;
    // Kept per axis and multiplied component by component, so a turned child under an uneven scale
    // gets no shear.
    Vector3 Scale;
};

// Scale acts first, then rotation, then the offset. An unrotated parent at x = 1 with scale 2 puts
// a local x of 0.5 at 1 + 2 * 0.5 = 2. WriteBones undoes exactly this order, so the two must
// change together.
Ragdoll::Frame Ragdoll::Compose(const Frame& i_Parent, const Frame& i_Local)
{
    return {i_Parent.Position + i_Parent.Rotation * (i_Parent.Scale * i_Local.Position),
            i_Parent.Rotation * i_Local.Rotation, i_Parent.Scale * i_Local.Scale};
}

// The working state of the muscle with the same index. Target and Written hold poses local to the
// bone's parent; TargetWorld is derived from the targets.
struct Ragdoll::Limb
{
    int Parent = -1; // index in m_Muscles
    // The objects from below the skeleton root down to the bone, and for each the muscle whose
    // target stands in for its local pose (-1: its own, as the animator left it).
    std::vector<Handle<GameObject>> Chain;
    // Runs parallel to Chain, one entry per object.
    std::vector<int> ChainMuscle;
    // The pose the animation last asked for, which is not what the bone shows while the limbs
    // drive it.
    Vector3 TargetPosition{0.0f};
    Quaternion TargetRotation = k_QuaternionIdentity;
    // What WriteBones last stored in the bone. CaptureTargets compares against it to tell the
    // animator's writes from the doll's own.
    Vector3 WrittenPosition{0.0f};
    Quaternion WrittenRotation = k_QuaternionIdentity;
    // Filled by ComputeTargets and stale until it runs again; BeforeStep calls it just before
    // reading this.
    Pose TargetWorld;
};

// A null root is allowed: the doll's own object then serves as the skeleton root.
Ragdoll::Ragdoll(GameObject* i_SkeletonRoot) : m_SkeletonRoot(i_SkeletonRoot)
{
    SetExecutionOrder(k_ExecutionOrder);
    // Only a limp doll has bones to write after the animator.
    PauseFrameHook(eFrameHook::LateUpdate, true);
}

Ragdoll::~Ragdoll()
{
    // Does the same letting go as OnDestroy, so limbs and world hold no pointer to the doll even
    // when only the destructor runs.
    ReleaseLimbs();
    m_Joints.clear();
    if (PhysicsWorld* world = m_World)
    {
        world->Core().UnregisterRagdoll(*this);
        world->Core().UnregisterOneBodyRagdoll(*this);
    }
}

// ---- settings -------------------------------------------------------------------------------

void Ragdoll::SetMuscleWeight(float i_Weight)
{
    // Clamping does not stop a NaN, because every comparison with it is false, so it has to be
    // caught here.
    KS_ASSERT(std::isfinite(i_Weight), "a weight is finite");
    i_Weight = std::clamp(i_Weight, 0.0f, 1.0f);
    // An unchanged weight must not set m_WeightsChanged, or setting the same value every frame
    // would keep a resting doll awake.
    if (i_Weight == m_MuscleWeight)
        return;
    m_MuscleWeight = i_Weight;
    // Read by the next BeforeStep, which then wakes sleeping limbs so that they follow the new
    // weight.
    m_WeightsChanged = true;
    UpdateSimulation();
}

void Ragdoll::SetPinWeight(float i_Weight)
{
    // Takes the same path as the muscle weight: crossing the threshold may switch the doll over,
    // and a change on either side of it wakes the limbs.
    KS_ASSERT(std::isfinite(i_Weight), "a weight is finite");
    i_Weight = std::clamp(i_Weight, 0.0f, 1.0f);
    if (i_Weight == m_PinWeight)
        return;
    m_PinWeight = i_Weight;
    m_WeightsChanged = true;
    UpdateSimulation();
}

void Ragdoll::SetState(eState i_State)
{
    if (m_State == i_State)
        return;
    // Dead makes an active doll go limp whatever its weights, and it also switches the pin off in
    // BeforeStep and RiseAsOneBody. The muscle weight still counts.
    m_State = i_State;
    m_WeightsChanged = true;
    UpdateSimulation();
}

void Ragdoll::SetMode(eMode i_Mode)
{
    if (m_Mode == i_Mode)
        return;
    // The drives do not depend on the mode, so no wake is requested; only WantsArticulated looks
    // at it.
    m_Mode = i_Mode;
    UpdateSimulation();
}

void Ragdoll::SetAnimatedThreshold(float i_Threshold)
{
    KS_ASSERT(std::isfinite(i_Threshold) && i_Threshold >= 0.0f && i_Threshold <= 1.0f,
              "a threshold is 0..1");
    // Weights are compared with a strict less-than, so at a threshold of 0 no weight makes the
    // doll limp; only death does.
    m_AnimatedThreshold = i_Threshold;
    UpdateSimulation();
}

// Goes by table order: for Arm it is the left upper arm if that bone exists. The pointer refers
// into m_Muscles, which only BuildMuscles fills.
const Ragdoll::Muscle* Ragdoll::FirstMuscle(eMuscleGroup i_Group) const
{
    for (const Muscle& muscle : m_Muscles)
        if (muscle.m_Group == i_Group)
            return &muscle;
    return nullptr;
}

// Remembers the body through a handle and looks it up again once the handle is empty. A failed
// search is repeated on the next call, so a body added later is found.
Rigidbody* Ragdoll::MainBody() const
{
    if (Rigidbody* known = m_MainBody.Get())
        return known;
    m_MainBody = GetGameObject().GetComponent<Rigidbody>();
    return m_MainBody.Get();
}

void Ragdoll::Restart()
{
    KS_ASSERT(!IsActiveAndEnabled() && !IsLimp(), "a doll is restarted while it is switched off");
    // The fields are set directly instead of through the setters, so nothing switches over in a
    // half-reset state; UpdateSimulation runs once, at the end.
    m_MuscleWeight = 1.0f;
    m_PinWeight = 1.0f;
    m_AnimatedThreshold = k_DefaultAnimatedThreshold;
    m_State = eState::Alive;
    m_Mode = eMode::Active;
    m_Preferred = false;
    m_WeightsChanged = false;
    m_Rising = false;
    // Tolerates null, since the main body and any limb's body may be gone.
    const auto still = [](Rigidbody* i_Body)
    {
        if (!i_Body)
            return;
        i_Body->SetVelocity(Vector3(0.0f));
        i_Body->SetAngularVelocity(Vector3(0.0f));
    };
    still(MainBody());
    // The limbs move only while limp: a doll that never went limp has nothing to stop.
    if (std::exchange(m_LimbsMoved, false))
        for (const Muscle& muscle : m_Muscles)
            still(muscle.Body());
    // The main body is simulated again when the doll is on.
    UpdateSimulation();
}

void Ragdoll::Teleport(Vector3 i_Position, Quaternion i_Rotation)
{
    Transform& transform = GetTransform();
    // Taken before anything moves, as the limbs are placed relative to the old pose.
    const Pose before = WorldPose(transform);
    if (Rigidbody* main = MainBody())
    {
        main->SetPosition(i_Position);
        main->SetRotation(i_Rotation);
        main->SetVelocity(Vector3(0.0f));
        main->SetAngularVelocity(Vector3(0.0f));
    }
    else
    {
        transform.SetPosition(i_Position);
        transform.SetRotation(i_Rotation);
    }
    // Parked limbs need no placing: GoLimp starts them from the bones.
    if (!m_Articulated)
        return;
    // The limbs keep their pose relative to the object; the bones, children of it, came along.
    const Quaternion turn = i_Rotation * glm::inverse(before.Rotation);
    // Each limb's offset from the old position is turned and added to the new one. Moving from the
    // origin to (5, 0, 0) with a quarter turn about y takes a limb at (0, 1, 1) to (6, 1, 0).
    // Velocities are cleared so the doll does not carry its old motion along.
    for (const Muscle& muscle : m_Muscles)
        if (Rigidbody* body = muscle.Body(); body && body->IsInWorld())
        {
            Pose pose;
            body->BodyPose(pose.Position, pose.Rotation);
            body->PlaceBody(i_Position + turn * (pose.Position - before.Position), turn * pose.Rotation);
            body->SetVelocity(Vector3(0.0f));
            body->SetAngularVelocity(Vector3(0.0f));
        }
}

// ---- life -----------------------------------------------------------------------------------

void Ragdoll::ReleaseLimbs()
{
    // Limbs that outlive their doll must not reach back to it.
    for (const Muscle& muscle : m_Muscles)
        if (Rigidbody* body = muscle.Body(); body && body->m_Ragdoll == this)
            body->m_Ragdoll = nullptr;
}

void Ragdoll::Awake()
{
    // One number per doll, shared by its limbs: MayMeet refuses pairs with the same group, so
    // overlapping neighbours do not push each other apart, while two dolls still collide.
    m_Group = g_NextGroup++;
    BuildMuscles();
    // Set last: until then WantsArticulated refuses, so weights set before Awake are only stored
    // and take effect at a later UpdateSimulation.
    m_Built = true;
}

void Ragdoll::OnEnable()
{
    // Applies whatever was set while the doll was off; with a weight below the threshold it goes
    // limp right here.
    UpdateSimulation();
}

void Ragdoll::OnDisable()
{
    UpdateSimulation();
}

void Ragdoll::OnDestroy()
{
    // Calls the way back directly, not through UpdateSimulation, which would weigh the settings
    // again and could choose to stay limp.
    if (m_Articulated)
        GoAnimated();
    if (m_OneBody)
        StandAsOneBody();
    ReleaseLimbs();
    m_Joints.clear();
}

void Ragdoll::LateUpdate()
{
    if (!m_Articulated)
        return;
    // The animator has written this frame's pose: keep it as the target, then show the limbs.
    CaptureTargets();
    WriteBones();
}

// Makes a body, a shape, a chain and a joint for every table row whose bone exists. It measures
// the skeleton as it stands, so the bones must be in their rest pose when it runs.
void Ragdoll::BuildMuscles()
{
    GameObject& root = m_SkeletonRoot ? *m_SkeletonRoot.Get() : GetGameObject();
    const auto find = [&root](std::string_view i_Name) { return root.FindDescendant(i_Name); };
    // A missing bone is reported but does not stop the build: its muscle is left out, or a
    // fallback size replaces the measurement.
    for (std::string_view name : k_SkeletonBones)
        if (!find(name))
            spdlog::error("ragdoll: \"{}\" has no \"{}\"", root.Path(), name);

    const Rigidbody* main = MainBody();
    const float totalMass = main ? main->Mass() : 1.0f;
    const auto localOf = [](GameObject& i_Bone, GameObject* i_Other)
    { return i_Bone.GetTransform().InverseTransformPoint(i_Other->GetTransform().Position()); };
    const auto distance = [](GameObject* i_A, GameObject* i_B, float i_Fallback)
    {
        return i_A && i_B ? glm::length(i_A->GetTransform().Position() - i_B->GetTransform().Position())
                          : i_Fallback;
    };

    // Maps a table row to its index in m_Muscles, -1 while it has none. Without a Spine, Head is
    // row 2 but becomes muscle 1.
    std::array<int, k_Muscles.size()> muscleOf{};
    muscleOf.fill(-1);
    m_Muscles.reserve(k_Muscles.size());
    m_Limbs.reserve(k_Muscles.size());
    for (size_t i = 0; i < k_Muscles.size(); ++i)
    {
        const MuscleSpec& spec = k_Muscles[i];
        GameObject* bone = find(spec.Bone);
        if (!bone)
            continue;
        // Climbs past parents that were skipped. Without a Spine the upper arms (parent row 1)
        // attach to the Pelvis (row 0). This relies on parents standing earlier in the table.
        int parent = spec.Parent;
        while (parent >= 0 && muscleOf[static_cast<size_t>(parent)] < 0)
            parent = k_Muscles[static_cast<size_t>(parent)].Parent;
        const int parentMuscle = parent >= 0 ? muscleOf[static_cast<size_t>(parent)] : -1;

        // A body already on the bone is reused, but its mass and drags are overwritten.
        Rigidbody* body = bone->GetComponent<Rigidbody>();
        if (!body)
            body = &bone->AddComponent<Rigidbody>();
        // With a main body of 80, the head gets 0.08 * 80 = 6.4. The floor keeps a very light main
        // body from giving a limb zero mass, which Bullet treats as immovable.
        body->SetMass(std::max(spec.MassFraction * totalMass, 1e-3f));
        body->SetDrag(k_MuscleDrag);
        body->SetAngularDrag(k_MuscleAngularDrag);
        body->m_Ragdoll = this;
        body->m_IgnoreGroup = m_Group;

        // The segment this muscle spans, in the bone's space.
        GameObject* tail = spec.Tail.empty() ? nullptr : find(spec.Tail);
        // Head has no tail and takes the fallback, as does a limb whose tail bone is missing: 0.3
        // down the bone's own y axis.
        Vector3 segment = tail ? localOf(*bone, tail) : Vector3(0.0f, -k_FallbackSegment, 0.0f);
        // A tail lying on its bone gives no direction, and the segment is normalized further down.
        if (glm::length(segment) < 1e-4f)
            segment = Vector3(0.0f, -k_FallbackSegment, 0.0f);
        // A collider already on the bone wins over the measured shape.
        if (!bone->GetComponent<Collider>())
        {
            switch (spec.Shape)
            {
            case eShape::PelvisBox:
            {
                // Hip joints 0.2 apart give a box 0.36 wide and 0.252 deep. With no centre passed
                // and twice the segment as its height, it reaches as far below the bone as above.
                const float hips = distance(find("UpperLeg.L"), find("UpperLeg.R"), k_FallbackWidth / 1.8f);
                const float width = 1.8f * hips;
                bone->AddComponent<BoxCollider>(Vector3(width, 2.0f * glm::length(segment), 0.7f * width));
                break;
            }
            case eShape::TorsoBox:
            {
                // The bone sits at the lower end of the torso, so the box is moved up half a
                // segment to span from Spine to Neck.
                const float width = distance(find("UpperArm.L"), find("UpperArm.R"), k_FallbackWidth);
                bone->AddComponent<BoxCollider>(Vector3(width, glm::length(segment), 0.6f * width),
                                                0.5f * segment);
                break;
            }
            case eShape::HeadSphere:
            {
                // A torso of 0.5 gives a radius of 0.13 and a centre about 0.11 from the bone. The
                // sphere is pushed away from the neck, or along the bone's y axis when the neck
                // gives no direction.
                const float torso = distance(find("Spine"), find("Neck"), k_FallbackSegment);
                const float radius = 0.26f * torso;
                GameObject* neck = find("Neck");
                const Vector3 up = neck && glm::length(localOf(*bone, neck)) > 1e-4f
                                       ? -glm::normalize(localOf(*bone, neck))
                                       : Vector3(0.0f, 1.0f, 0.0f);
                bone->AddComponent<SphereCollider>(radius, 0.85f * radius * up);
                break;
            }
            case eShape::Limb:
            {
                // A forearm segment of 0.25 gives length 1.3 * 0.25 = 0.325, radius 0.05 and a
                // centre 0.1625 along it. The height includes the round ends, so it may not be
                // less than two radii.
                const float length = spec.Reach * glm::length(segment);
                const float radius = spec.Thickness * glm::length(segment);
                const int axis = DominantAxis(segment);
                // Shaped and placed as it joins the body: a change after that rebuilds the body.
                bone->AddComponent<CapsuleCollider>(radius, std::max(length, 2.0f * radius),
                                                    static_cast<eAxis>(axis),
                                                    0.5f * length * glm::normalize(segment));
                break;
            }
            }
        }

        // Built into the world with its collider and parked at once, so going limp later
        // allocates nothing.
        body->SetSimulated(false);

        Muscle muscle;
        muscle.m_Name = spec.Bone;
        muscle.m_Group = spec.Group;
        muscle.m_Bone = bone;
        muscle.m_Body = body;
        muscle.m_Connected =
            parentMuscle >= 0 ? m_Muscles[static_cast<size_t>(parentMuscle)].Body() : nullptr;

        Limb limb;
        limb.Parent = parentMuscle;
        // Walks up from the bone and is then reversed, since ComputeTargets and WriteBones compose
        // from the root down. The root itself is left out.
        for (GameObject* o = bone; o && o != &root; o = o->Parent())
            limb.Chain.emplace_back(o);
        std::reverse(limb.Chain.begin(), limb.Chain.end());
        for (const Handle<GameObject>& node : limb.Chain)
        {
            // Stays -1 for objects between muscles, such as a Neck between Spine and Head; these
            // keep the animator's local pose.
            int index = -1;
            for (size_t m = 0; m < m_Muscles.size(); ++m)
                if (m_Muscles[m].m_Bone == node)
                    index = static_cast<int>(m);
            // The bone's own muscle is not in the list yet, so it gets the index it is about to
            // receive.
            limb.ChainMuscle.push_back(node.Get() == bone ? static_cast<int>(m_Muscles.size()) : index);
        }

        // The joint, anchored at the bone in its rest pose.
        if (parentMuscle >= 0)
        {
            GameObject& parentBone = *m_Muscles[static_cast<size_t>(parentMuscle)].Bone();
            // Bone and parent are read in the world so that one joint frame can be expressed in
            // both bodies.
            const Pose child = WorldPose(bone->GetTransform());
            const Pose above = WorldPose(parentBone.GetTransform());
            Vector3 along = child.Rotation * segment;
            // The head's segment is only the fallback and says nothing about its direction, so the
            // line from the parent bone is used.
            if (spec.Shape == eShape::HeadSphere)
                along = child.Position - above.Position;
            const Quaternion frame =
                JointRotation(along, child.Rotation * Vector3(1.0f, 0.0f, 0.0f), spec.JointType);
            // Both frames describe the same world frame at the bone, seen from each body. They
            // coincide in the rest pose, which is therefore the zero from which the limits are
            // measured.
            const Joint::Frame inChild{Vector3(0.0f), glm::inverse(child.Rotation) * frame};
            const Joint::Frame inParent{glm::inverse(above.Rotation) * (child.Position - above.Position),
                                        glm::inverse(above.Rotation) * frame};
            m_Joints.push_back(std::make_unique<Joint>(spec.JointType, *body, inChild,
                                                       *m_Muscles[static_cast<size_t>(parentMuscle)].Body(),
                                                       inParent, spec.Limits));
        }
        else
        {
            // Keeps the joint list in step with the muscles; every loop over it has to skip null.
            m_Joints.push_back(nullptr);
        }

        // Must come before the push, while the size is still the index of the new muscle.
        muscleOf[i] = static_cast<int>(m_Muscles.size());
        m_Muscles.push_back(muscle);
        m_Limbs.push_back(std::move(limb));
    }
    if (PhysicsWorld* world = PhysicsWorld::Find(GetSceneManager()))
        for (const auto& joint : m_Joints)
            if (joint)
                world->Core().Members.PrepareJoint(*joint);
}

// ---- switching between the capsule and the doll ---------------------------------------------

bool Ragdoll::WantsArticulated() const
{
    if (!m_Built || !IsActiveAndEnabled() || m_Mode != eMode::Active || m_Muscles.empty())
        return false;
    // Either weight is enough: with a threshold of 0.5 and full muscles, a pin weight of 0.4 makes
    // the doll limp.
    return m_State == eState::Dead || m_MuscleWeight < m_AnimatedThreshold ||
           m_PinWeight < m_AnimatedThreshold;
}

// The one place that compares what the settings want with what the doll is, and switches over.
// Calling it with nothing to change is harmless, so every setter may end with it.
void Ragdoll::UpdateSimulation()
{
    KS_ASSERT(!(m_World && m_World->Core().Stepping), "a doll changes between steps, not during one");
    const bool limp = WantsArticulated();
    if (limp && !IsLimp())
    {
        const PhysicsWorld* world = PhysicsWorld::Find(GetSceneManager());
        // A negative budget means no limit. With a budget of 4 and four articulated dolls, the
        // fifth falls as one body. This is asked only at the moment of going limp, so a later
        // budget change does not convert a doll that is already down.
        const bool overBudget =
            world && world->ArticulatedRagdollBudget() >= 0 &&
            world->ArticulatedRagdollCount() >= static_cast<size_t>(world->ArticulatedRagdollBudget());
        // Preferred dolls ignore the budget, and a doll without a main body has nothing to fall
        // with, so both go fully limp.
        if (overBudget && !m_Preferred && MainBody())
            FallAsOneBody();
        else
            GoLimp();
    }
    else if (!limp && m_Articulated)
        GoAnimated();
    else if (!limp && m_OneBody)
        StandAsOneBody();
    // The main body runs while it falls in one piece or stands alive; it is parked while the limbs
    // take its place, and for a dead doll that is not limp.
    if (Rigidbody* main = MainBody())
        main->SetSimulated(m_OneBody || (!m_Articulated && m_State == eState::Alive));
}

void Ragdoll::GoLimp()
{
    Rigidbody* main = MainBody();
    Vector3 velocity(0.0f);
    Vector3 spin(0.0f);
    Vector3 center(0.0f);
    // The capsule's motion is read first, before it is parked further down.
    if (main && main->IsInWorld())
    {
        velocity = main->Velocity();
        spin = main->AngularVelocity();
        center = main->WorldCenterOfMass();
    }
    for (size_t i = 0; i < m_Muscles.size(); ++i)
    {
        Limb& limb = m_Limbs[i];
        if (GameObject* bone = m_Muscles[i].Bone())
        {
            const Transform& t = bone->GetTransform();
            // Target and written pose start out equal to the bone, so CaptureTargets sees no
            // change until the animator writes something new.
            limb.TargetPosition = limb.WrittenPosition = t.LocalPosition();
            limb.TargetRotation = limb.WrittenRotation = t.LocalRotation();
        }
    }
    // The limbs start where the animation left the bones, moving as the capsule moved.
    for (const Muscle& muscle : m_Muscles)
        if (Rigidbody* body = muscle.Body())
        {
            body->SetSimulated(true);
            if (!body->IsInWorld())
                continue;
            // Each limb gets the speed its point had on the turning capsule. A spin of 2 about z,
            // for a limb 0.5 above the centre, adds -1 along x.
            body->SetVelocity(velocity + glm::cross(spin, body->WorldCenterOfMass() - center));
            body->SetAngularVelocity(spin);
        }
    m_Articulated = true;
    // Outlasts the limp phase so that Restart knows the limbs may still hold velocities.
    m_LimbsMoved = true;
    PauseFrameHook(eFrameHook::LateUpdate, false);
    m_WeightsChanged = true;
    if (main)
        main->SetSimulated(false);
    if (PhysicsWorld* world = PhysicsWorld::Find(GetSceneManager()))
    {
        for (const auto& joint : m_Joints)
            if (joint)
                joint->AddTo(*world);
        world->Core().RegisterRagdoll(*this);
    }
}

// Parks the limbs, then returns the bones to the animation. Targets are written rather than the
// limbs' last pose, otherwise a bone the animator does not touch would stay bent.
void Ragdoll::GoAnimated()
{
    // The joints stay added: parking the limbs switches them off.
    for (size_t i = 0; i < m_Muscles.size(); ++i)
    {
        if (Rigidbody* body = m_Muscles[i].Body())
            body->SetSimulated(false);
        // The bones take the pose the animation asked for last.
        if (GameObject* bone = m_Muscles[i].Bone())
        {
            bone->GetTransform().SetLocalPosition(m_Limbs[i].TargetPosition);
            bone->GetTransform().SetLocalRotation(m_Limbs[i].TargetRotation);
        }
    }
    if (m_World)
        m_World->Core().UnregisterRagdoll(*this);
    m_Articulated = false;
    PauseFrameHook(eFrameHook::LateUpdate, true);
}

// ---- falling as one body ------------------------------------------------------------------

void Ragdoll::FallAsOneBody()
{
    // The caller has checked that there is a main body.
    Rigidbody& main = *MainBody();
    // Both settings are saved before being changed, and StandAsOneBody puts them back, so the pair
    // must be called in turn.
    m_OneBodyFreeze = main.FreezeRotation();
    m_OneBodyAngularDrag = main.AngularDrag();
    // Lets the capsule topple over.
    main.SetFreezeRotation(eFreezeRotation::None);
    // A lying capsule would roll on for ever.
    main.SetAngularDrag(std::max(m_OneBodyAngularDrag, k_OneBodyAngularDrag));
    m_OneBody = true;
    m_Rising = false;
    if (PhysicsWorld* world = PhysicsWorld::Find(GetSceneManager()))
        world->Core().RegisterOneBodyRagdoll(*this);
}

void Ragdoll::StandAsOneBody()
{
    Rigidbody& main = *MainBody();
    m_OneBody = false;
    m_Rising = false;
    if (m_World)
        m_World->Core().UnregisterOneBodyRagdoll(*this);
    main.SetAngularDrag(m_OneBodyAngularDrag);
    main.SetFreezeRotation(m_OneBodyFreeze);
    main.SetAngularVelocity(Vector3(0.0f));
    // A dead doll stays lying as it fell; only its settings are restored.
    if (m_State != eState::Alive)
        return;
    // Upright about the feet, turned no more than it takes; never below the lowest point of the
    // fallen capsule, so it does not stand up through the floor.
    const Quaternion rotation = main.Rotation();
    const Vector3 up = rotation * Vector3(0.0f, 1.0f, 0.0f);
    // An up.y of 0.999 is a lean of about 2.6 degrees; anything closer to upright is left
    // untouched.
    if (up.y < 0.999f)
    {
        const Vector3 feet = main.Position();
        const Vector3 head = feet + up * OneBodyHeight(main);
        // After a fall the head end can lie lower than the feet: with feet at 0.3 and head at 0.1,
        // the body stands up from 0.1.
        main.SetPosition(Vector3(feet.x, std::min(feet.y, head.y), feet.z));
        main.SetRotation(Upright(rotation));
    }
}

// Called before each step while the doll falls as one body. A positive pin weight takes over the
// rotation; at zero the capsule tumbles freely.
void Ragdoll::RiseAsOneBody()
{
    const float pin = m_State == eState::Alive ? m_PinWeight : 0.0f;
    Rigidbody* main = pin > 0.0f ? MainBody() : nullptr;
    if (!main || !main->IsInWorld())
    {
        // Forgets the rise, so the next one starts from wherever the capsule lies by then.
        m_Rising = false;
        return;
    }
    if (!m_Rising)
    {
        m_Rising = true;
        // Held for the whole rise. The turn is always blended from this fixed start, so the angle
        // follows the weight and not the number of steps: a pin of 0.5 is halfway up.
        m_FallenRotation = main->Rotation();
    }
    // Swing up about the feet as the pin weight returns.
    main->TurnBeforeStep(glm::slerp(m_FallenRotation, Upright(m_FallenRotation), pin));
    // Leftover spin would turn the body away from the rotation just set.
    main->SetAngularVelocity(Vector3(0.0f));
}

// Gives the body that carries the whole doll, or null when it is not falling in one piece or that
// body is out of the world.
Rigidbody* Ragdoll::OneBodyCarrier() const
{
    if (!m_OneBody)
        return nullptr;
    Rigidbody* main = MainBody();
    return main && main->IsInWorld() ? main : nullptr;
}

Vector3 Ragdoll::OneBodyPushPoint() const
{
    // The chest: halfway up from the spine to the head, well above the centre of the capsule.
    const Muscle* spine = FirstMuscle(eMuscleGroup::Spine);
    const Muscle* head = FirstMuscle(eMuscleGroup::Head);
    if (spine && head && spine->Bone() && head->Bone())
        return 0.5f * (spine->Bone()->GetTransform().Position() + head->Bone()->GetTransform().Position());
    // Without both bones, the push goes to the centre of mass, or to the object's position if
    // there is no body either.
    const Rigidbody* main = MainBody();
    return main ? main->WorldCenterOfMass() : GetTransform().Position();
}

// ---- around the step ------------------------------------------------------------------------

void Ragdoll::CaptureTargets()
{
    for (size_t i = 0; i < m_Muscles.size(); ++i)
    {
        const GameObject* bone = m_Muscles[i].Bone();
        if (!bone)
            continue;
        Limb& limb = m_Limbs[i];
        const Transform& t = bone->GetTransform();
        // A bone that still holds exactly what WriteBones stored was not animated since, so its
        // old target stands. Taking it over would make the limb's current pose its own goal, and
        // the muscles would go slack. The comparison can be exact because the written value was
        // read back from the Transform. Position and rotation are judged separately, as an
        // animation may set only one.
        if (t.LocalPosition() != limb.WrittenPosition)
            limb.TargetPosition = t.LocalPosition();
        if (t.LocalRotation() != limb.WrittenRotation)
            limb.TargetRotation = t.LocalRotation();
    }
}

// Rebuilds where the animation would have each bone in the world. It cannot ask the Transforms for
// that, because the bones show the simulated limbs.
void Ragdoll::ComputeTargets()
{
    const GameObject& root = m_SkeletonRoot ? *m_SkeletonRoot.Get() : GetGameObject();
    const glm::mat4 rootMatrix = root.GetTransform().LocalToWorldMatrix();
    const Quaternion rootRotation = root.GetTransform().Rotation();
    for (Limb& limb : m_Limbs)
    {
        Vector3 position(0.0f);
        Quaternion rotation = k_QuaternionIdentity;
        for (size_t k = 0; k < limb.Chain.size(); ++k)
        {
            const GameObject* node = limb.Chain[k].Get();
            if (!node)
                break;
            // Muscle bones contribute their target, and objects in between their live local pose.
            const int muscle = limb.ChainMuscle[k];
            const Limb* source = muscle >= 0 ? &m_Limbs[static_cast<size_t>(muscle)] : nullptr;
            const Vector3 localPosition =
                source ? source->TargetPosition : node->GetTransform().LocalPosition();
            const Quaternion localRotation =
                source ? source->TargetRotation : node->GetTransform().LocalRotation();
            // The offset is turned by the rotation gathered so far, so it must be added before
            // that rotation takes in the node's own.
            position += rotation * localPosition;
            rotation = rotation * localRotation;
        }
        // The chain was composed in the root's space; the root's matrix and rotation bring it into
        // the world.
        limb.TargetWorld.Position = Vector3(rootMatrix * Vector4(position, 1.0f));
        limb.TargetWorld.Rotation = rootRotation * rotation;
    }
}

void Ragdoll::WriteBones()
{
    // World frames are composed down each bone's chain from the skeleton root, reading the bones
    // this pass has already written, instead of walking every parent to the scene root twice a
    // bone.
    const GameObject& root = m_SkeletonRoot ? *m_SkeletonRoot.Get() : GetGameObject();
    Frame rootFrame{Vector3(0.0f), k_QuaternionIdentity, Vector3(1.0f)};
    // Climbs to the scene root, putting each parent in front of what has been composed so far.
    for (const Transform* t = &root.GetTransform(); t; t = t->Parent())
        rootFrame = Compose(Frame{t->LocalPosition(), t->LocalRotation(), t->LocalScale()}, rootFrame);
    for (size_t i = 0; i < m_Muscles.size(); ++i)
    {
        GameObject* bone = m_Muscles[i].Bone();
        const Rigidbody* body = m_Muscles[i].Body();
        if (!bone || !body || !body->IsInWorld())
            continue;
        const Limb& limb = m_Limbs[i];
        Frame parent = rootFrame;
        bool whole = true;
        // Stops one short of the bone itself, since the frame wanted is that of its parent.
        for (size_t k = 0; k + 1 < limb.Chain.size(); ++k)
        {
            const GameObject* node = limb.Chain[k].Get();
            if (!node)
            {
                whole = false;
                break;
            }
            const Transform& t = node->GetTransform();
            parent = Compose(parent, Frame{t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
        }
        // Under a parent of no size the pose cannot be written; the bone keeps its own.
        const Vector3 size = glm::abs(parent.Scale);
        if (!whole || std::min({size.x, size.y, size.z}) < 1e-6f)
            continue;
        Pose pose;
        body->BodyPose(pose.Position, pose.Rotation);
        const Quaternion inverse = glm::inverse(parent.Rotation);
        Transform& t = bone->GetTransform();
        // Undoes Compose: under an unrotated parent at x = 1 with scale 2, a limb at x = 2 is
        // written as (2 - 1) / 2 = 0.5.
        t.SetLocalPosition((inverse * (pose.Position - parent.Position)) / parent.Scale);
        t.SetLocalRotation(inverse * pose.Rotation);
        // Read back rather than kept from the calculation, so the exact comparison in
        // CaptureTargets holds even if the Transform adjusts what it stores.
        m_Limbs[i].WrittenPosition = t.LocalPosition();
        m_Limbs[i].WrittenRotation = t.LocalRotation();
    }
}

// Changes velocities, not poses: the step that follows moves the limbs, so contacts and joint
// limits still have their say.
void Ragdoll::BeforeStep(float i_DeltaSeconds)
{
    CaptureTargets();
    // Squaring makes low weights gentler: 0.5 drives with a quarter of the strength.
    const float muscle = m_MuscleWeight * m_MuscleWeight;
    const float pin = m_State == eState::Alive ? m_PinWeight * m_PinWeight : 0.0f;
    // Taken and cleared before the early returns, so one change causes a single wake.
    const bool wake = m_WeightsChanged;
    m_WeightsChanged = false;
    // With neither drive, the limbs simply fall.
    if (muscle <= 0.0f && pin <= 0.0f)
        return;
    // A doll at rest stays asleep until its weights change.
    const bool asleep = std::all_of(m_Muscles.begin(), m_Muscles.end(),
                                    [](const Muscle& i_Muscle)
                                    {
                                        const Rigidbody* body = i_Muscle.Body();
                                        return !body || !body->IsInWorld() || body->IsSleeping();
                                    });
    if (asleep && !wake)
        return;
    ComputeTargets();

    const float dt = i_DeltaSeconds;
    // Parents come first, so a child already sees the velocity its parent was given in this pass.
    for (size_t i = 0; i < m_Muscles.size(); ++i)
    {
        Rigidbody* rigidbody = m_Muscles[i].Body();
        if (!rigidbody || !rigidbody->IsInWorld())
            continue;
        btRigidBody& body = *rigidbody->m_Body;
        if (wake)
            body.activate(true);
        const Limb& limb = m_Limbs[i];
        const btQuaternion rotation = body.getWorldTransform().getRotation();
        const btQuaternion target = ToBt(limb.TargetWorld.Rotation);

        // Muscle: turn the joint toward the target's angle with an inner torque, which the
        // parent feels in reverse.
        if (muscle > 0.0f && limb.Parent >= 0)
        {
            Rigidbody* parentRigidbody = m_Muscles[static_cast<size_t>(limb.Parent)].Body();
            if (parentRigidbody && parentRigidbody->IsInWorld())
            {
                btRigidBody& parentBody = *parentRigidbody->m_Body;
                const btQuaternion parentRotation = parentBody.getWorldTransform().getRotation();
                const btQuaternion parentTarget =
                    ToBt(m_Limbs[static_cast<size_t>(limb.Parent)].TargetWorld.Rotation);
                // Both the target and the current rotation are taken relative to the parent, so
                // the muscle shapes the joint without caring how the whole doll lies.
                const btQuaternion relativeTarget = parentTarget.inverse() * target;
                const btQuaternion relative = parentRotation.inverse() * rotation;
                // The remaining turn is found in the parent's space and then carried into the
                // world, where the angular velocities are.
                const btQuaternion error =
                    parentRotation * (relativeTarget * relative.inverse()) * parentRotation.inverse();
                // The speed that would close the gap in a single step: 0.1 radians at 1/60 s asks
                // for 6 per second, while 1 radian would ask for 60 and is cut to 50.
                btVector3 wanted = RotationVector(error) / dt;
                wanted = ToBt(ClampLength(FromBt(wanted), k_MaxDriveTurn));
                // The missing part of the relative spin, scaled by the muscle strength.
                const btVector3 change =
                    muscle * (wanted - (body.getAngularVelocity() - parentBody.getAngularVelocity()));
                // Spinning two bodies against each other changes their relative speed by the sum
                // of both inverse inertias times the impulse. Inverting the sum gives the impulse
                // for the wanted change.
                const btMatrix3x3 both =
                    body.getInvInertiaTensorWorld() + parentBody.getInvInertiaTensorWorld();
                // A sum that cannot be inverted gives no usable impulse, so this muscle sits out
                // the step.
                if (std::fabs(both.determinant()) > 1e-12f)
                {
                    // Applied straight to the velocities, without the step time. Child and parent
                    // get equal and opposite shares, so muscles alone cannot set the doll as a
                    // whole spinning.
                    const btVector3 torque = both.inverse() * change;
                    body.setAngularVelocity(body.getAngularVelocity() +
                                            body.getInvInertiaTensorWorld() * torque);
                    parentBody.setAngularVelocity(parentBody.getAngularVelocity() -
                                                  parentBody.getInvInertiaTensorWorld() * torque);
                }
            }
        }

        // Pin: pull the part toward its place in the world.
        if (pin > 0.0f)
        {
            // Bullet places a body by its centre of mass, so the goal is moved from the bone to
            // that point before the two are compared.
            const Vector3 goal =
                limb.TargetWorld.Position + limb.TargetWorld.Rotation * rigidbody->m_CenterOfMass;
            const Vector3 wanted =
                ClampLength((goal - FromBt(body.getWorldTransform().getOrigin())) / dt, k_MaxDriveSpeed);
            // Closes only a share of the gap: a pin weight of 0.5 squares to 0.25 and takes a
            // quarter of the way to the wanted velocity.
            body.setLinearVelocity(body.getLinearVelocity() +
                                   pin * (ToBt(wanted) - body.getLinearVelocity()));
            const btVector3 turn =
                ToBt(ClampLength(FromBt(RotationVector(target * rotation.inverse()) / dt), k_MaxDriveTurn));
            // Builds on the spin the muscle has just set, so at full pin weight the world target
            // decides.
            body.setAngularVelocity(body.getAngularVelocity() + pin * (turn - body.getAngularVelocity()));
        }
    }
}

// Shows the step's result on the bones at once; LateUpdate writes them again after the animator
// has replaced them.
void Ragdoll::AfterStep()
{
    WriteBones();
}
} // namespace Engine
