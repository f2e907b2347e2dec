#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine
{
class GameObject;
class Joint;
class PhysicsWorld;
class Rigidbody;
class WorldCore;

// Body-part groups of the muscles; the values are the ones content refers to (spine = 1).
enum class eMuscleGroup
{
    Hips = 0,
    Spine = 1,
    Head = 2,
    Arm = 3,
    Hand = 4,
    Leg = 5,
    Foot = 6,
};

// A character body that is one capsule while it follows its animation and an articulated doll
// while it is limp.
//
// The ragdoll sits on the character's root object next to the main body (a Rigidbody with a
// capsule collider). The skeleton is the set of descendants of the skeleton root (the ragdoll's own
// object unless given) named "Pelvis", "Spine", "Neck", "Head", "UpperArm.L", "LowerArm.L",
// "Hand.L", "UpperLeg.L", "LowerLeg.L", "Foot.L" and the ".R" ones, in their rest pose at Awake.
// At Awake it gives eleven of those bones a muscle: a rigid body and a collider sized from the
// distances between the bones (pelvis and torso boxes, a head sphere, limb capsules), joined by
// cone-twist joints and hinges (elbows, knees) with limits. A missing bone is an assembly error
// (logged with its path); the ragdoll works with the bones that exist.
//
// While alive, active and both weights are at least AnimatedThreshold, only the main body is
// simulated and the bones are left to the animator. Otherwise (weights dropped, or dead) the main
// body leaves the world and the muscles take over, seeded from the bones' current pose and the
// main body's velocity; after each step they write their poses to the bones. Whatever the
// animator writes to the bones meanwhile becomes the target pose: the muscle weight pulls each
// joint toward the target's angle, the pin weight (ignored when dead) pulls each part toward its
// target place in the world. When the weights are back the bones take the target pose and the
// main body, standing where its object is, is simulated again. In the disabled mode only the main
// body of a living character is simulated.
//
// A world may hold only so many articulated dolls at once (PhysicsWorld::SetArticulatedRagdollBudget).
// A doll that goes limp past that budget falls as one body instead: the main body, turning freely,
// takes the pushes its limbs are given (at the chest, so it topples the way it was pushed) and
// stands up about its feet as the pin weight returns; its bones keep following the animator. A
// preferred doll (the one the camera watches) is articulated whatever the budget.
class Ragdoll : public Component
{
public:
    enum class eState
    {
        Alive,
        Dead,
    };
    enum class eMode
    {
        Active,
        Disabled,
    };

    class Muscle
    {
    public:
        std::string_view Name() const { return m_Name; }
        eMuscleGroup Group() const { return m_Group; }
        GameObject* Bone() const { return m_Bone.Get(); }
        Rigidbody* Body() const { return m_Body.Get(); }
        // The body this muscle's joint hangs from; null for the root of the skeleton.
        Rigidbody* ConnectedBody() const { return m_Connected.Get(); }

    private:
        friend class Ragdoll;
        std::string_view m_Name;
        eMuscleGroup m_Group = eMuscleGroup::Hips;
        Handle<GameObject> m_Bone;
        Handle<Rigidbody> m_Body;
        Handle<Rigidbody> m_Connected;
    };

    // Late in LateUpdate, so the animator has written the bones before the limbs pose them.
    static constexpr int k_ExecutionOrder = 100;
    static constexpr float k_DefaultAnimatedThreshold = 0.99f;

    explicit Ragdoll(GameObject* i_SkeletonRoot = nullptr);
    ~Ragdoll() override;

    // 0..1; values outside are clamped.
    float MuscleWeight() const { return m_MuscleWeight; }
    void SetMuscleWeight(float i_Weight);
    float PinWeight() const { return m_PinWeight; }
    void SetPinWeight(float i_Weight);
    eState State() const { return m_State; }
    void SetState(eState i_State);
    eMode Mode() const { return m_Mode; }
    void SetMode(eMode i_Mode);
    float AnimatedThreshold() const { return m_AnimatedThreshold; }
    void SetAnimatedThreshold(float i_Threshold);

    // Back to the weights, state, mode and preference it was made with, every body at rest, for a
    // character handed out again. Only while switched off (nothing limp).
    void Restart();

    // Moves the character (its object, the animated target with it, and a limp doll rigidly with
    // it) to a pose; every body involved comes to rest.
    void Teleport(Vector3 i_Position, Quaternion i_Rotation);

    // In skeleton order: pelvis, spine, head, left arm, right arm, left leg, right leg (upper part
    // first); only the muscles whose bones exist.
    const std::vector<Muscle>& Muscles() const { return m_Muscles; }
    // The first muscle of a group, or null.
    const Muscle* FirstMuscle(eMuscleGroup i_Group) const;
    // The capsule body on the ragdoll's object; null when the assembly gave it none.
    Rigidbody* MainBody() const;
    // Limp: the muscles are simulated instead of the main body.
    bool IsArticulated() const { return m_Articulated; }
    // Limp past the world's budget: the main body falls as one piece.
    bool IsFallingAsOneBody() const { return m_OneBody; }
    bool IsLimp() const { return m_Articulated || m_OneBody; }
    bool IsPreferred() const { return m_Preferred; }
    // Takes effect the next time the doll goes limp.
    void SetPreferred(bool i_Preferred) { m_Preferred = i_Preferred; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class WorldCore;

    struct Limb; // per-muscle pose state, parallel to m_Muscles
    struct Frame;
    static Frame Compose(const Frame& i_Parent, const Frame& i_Local);

    void BuildMuscles();
    bool WantsArticulated() const;
    void UpdateSimulation();
    void GoLimp();
    void GoAnimated();
    void ReleaseLimbs();
    void FallAsOneBody();
    void StandAsOneBody();
    void RiseAsOneBody();
    // While falling as one body, the body a limb's pushes and velocities go to; null otherwise.
    Rigidbody* OneBodyCarrier() const;
    Vector3 OneBodyPushPoint() const;
    void CaptureTargets();
    void ComputeTargets();
    void WriteBones();
    void WorldGone() { m_World = nullptr; }
    // Called by the world around each step while articulated.
    void BeforeStep(float i_DeltaSeconds);
    void AfterStep();

    Handle<GameObject> m_SkeletonRoot;
    mutable Handle<Rigidbody> m_MainBody; // found once
    std::vector<Muscle> m_Muscles;
    std::vector<Limb> m_Limbs;
    std::vector<std::unique_ptr<Joint>> m_Joints;
    PhysicsWorld* m_World = nullptr; // while registered for the step hooks
    float m_MuscleWeight = 1.0f;
    float m_PinWeight = 1.0f;
    float m_AnimatedThreshold = k_DefaultAnimatedThreshold;
    eState m_State = eState::Alive;
    eMode m_Mode = eMode::Active;
    bool m_Built = false;
    bool m_Articulated = false;
    bool m_OneBody = false;
    bool m_Preferred = false;
    eFreezeRotation m_OneBodyFreeze{}; // the main body's own, given back when it stands
    float m_OneBodyAngularDrag = 0.0f;
    bool m_Rising = false;
    Quaternion m_FallenRotation = k_QuaternionIdentity;
    bool m_WeightsChanged = false;
    bool m_LimbsMoved = false; // went limp since it was made or restarted
    int m_Group = 0;
};
} // namespace Engine
