#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "engine/core/ScratchStack.h"
#include "engine/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDbvtBroadphase;
class btEmptyShape;
class btVector3;
struct btDbvt;

namespace Engine
{
class Collider;
class Component;
class FrameLoop;
class Joint;
class Ragdoll;
class Rigidbody;
class SceneManager;
class SimulationWorld;

// The simulated world of one scene manager: every enabled collider and simulated rigid body of its
// scenes takes part (they find the world when they are enabled; bodies already enabled join when
// the world is made). Gravity is (0, -9.81, 0).
//
// One Step:
// 1. Transforms are read: static colliders, triggers and kinematic bodies follow theirs; a dynamic
//    body whose Transform was moved since the last step is teleported there. Layer changes apply.
// 2. The simulation advances by the step.
// 3. Dynamic bodies that moved write their pose to their Transforms (parents before children).
// 4. Trigger overlaps, found from the boxes the step started with, are compared with the last
//    step's, and the events are delivered: every exit first, then enters, then stays. Each event
//    goes to every active, enabled component of both objects (the collider made first, first),
//    with the other collider.
//
// Handlers may create, move, enable, disable or destroy anything: nothing is simulated while they
// run, and a collider gone from the world is never handed to a handler. When a collider leaves
// the world (disabled, its object deactivated) its overlaps end with an exit at the next step;
// when it is destroyed they end silently. An object being destroyed receives no events.
//
// Triggers test overlap by bounding box unless they ask for an exact shape test. They stay out of
// the simulation, in a box tree of their own matched once per step against the broadphase's trees
// and itself: a trigger never adds contact work. A steady step allocates nothing.
class PhysicsWorld
{
public:
    explicit PhysicsWorld(SceneManager& i_Scenes);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of a scene manager; null when it has none.
    static PhysicsWorld* Find(const SceneManager& i_Scenes);

    // Steps the world after each FixedUpdate pass of the loop, by the fixed step.
    void Attach(FrameLoop& i_Loop);
    void Detach();

    void Step(float i_DeltaSeconds);
    // Step 1 alone: queries between steps see Transforms moved since the last step only after it.
    void SyncTransforms();

    Vector3 Gravity() const { return m_Gravity; }
    void SetGravity(Vector3 i_Gravity);

    // Whether objects on two layers meet (collide, or overlap a trigger). All pairs do at first.
    void SetLayerCollision(int i_LayerA, int i_LayerB, bool i_Collide);
    bool LayersCollide(int i_LayerA, int i_LayerB) const;

    // The nearest collider on a layer of i_LayerMask along the ray within i_MaxDistance.
    bool Raycast(Vector3 i_Origin, Vector3 i_Direction, float i_MaxDistance, RaycastHit& o_Hit,
                 uint32_t i_LayerMask = k_AllLayers,
                 eQueryTriggers i_Triggers = eQueryTriggers::Ignore) const;
    // Colliders whose shapes overlap the sphere or box, appended to o_Colliders (each once).
    // Returns how many were appended.
    size_t OverlapSphere(Vector3 i_Center, float i_Radius, std::vector<Collider*>& o_Colliders,
                         uint32_t i_LayerMask = k_AllLayers,
                         eQueryTriggers i_Triggers = eQueryTriggers::Ignore) const;
    size_t OverlapBox(Vector3 i_Center, Vector3 i_HalfExtents, Quaternion i_Rotation,
                      std::vector<Collider*>& o_Colliders, uint32_t i_LayerMask = k_AllLayers,
                      eQueryTriggers i_Triggers = eQueryTriggers::Ignore) const;

    // How long a body (and all it touches) must be all but still before it falls asleep, in
    // seconds; 2 unless set. Bullet keeps this for all its worlds at once, so the world set last
    // decides; a new world starts from the default.
    static constexpr float k_DefaultSleepDelay = 2.0f;
    void SetSleepDelay(float i_Seconds);
    float SleepDelay() const;

    // How many ragdolls may be limp as articulated dolls at once; the others fall as one body (see
    // Ragdoll). Negative: no limit.
    void SetArticulatedRagdollBudget(int i_Count) { m_RagdollBudget = i_Count; }
    int ArticulatedRagdollBudget() const { return m_RagdollBudget; }
    size_t ArticulatedRagdollCount() const { return m_Ragdolls.size(); }

    // What the simulation holds now.
    size_t BodyCount() const;
    size_t JointCount() const;
    size_t TriggerOverlapCount() const { return m_Previous.size(); }
    // The deepest leaf of the broadphase's trees: every move and query walks down them, so a
    // healthy world stays within a few dozen levels.
    size_t BroadphaseDepth() const;

private:
    friend class Collider;
    friend class Joint;
    friend class Ragdoll;
    friend class Rigidbody;

    struct PairFilter;
    struct Side;
    struct TriggerCollector;
    struct Overlap
    {
        uint64_t KeyLow;
        uint64_t KeyHigh;
        Collider* First; // the collider made first
        Collider* Second;
    };
    enum class eTriggerEvent : uint8_t
    {
        Enter,
        Stay,
        Exit,
    };
    struct TriggerEvent
    {
        eTriggerEvent Kind;
        Handle<Collider> First;
        Handle<Collider> Second;
    };

    // Membership, driven by the components' enable / disable and settings.
    void Place(Collider& i_Collider);
    void Join(Rigidbody& i_Body);
    void Leave(Rigidbody& i_Body);
    // A body that stops being simulated is parked rather than removed: it stays in Bullet's world
    // asleep, static, filtered out of every pair and query and boxed far away, its joints
    // disabled, and returns without rebuilding or allocating anything when its colliders are
    // the same.
    void Park(Rigidbody& i_Body);
    bool Resume(Rigidbody& i_Body);
    // Really out: the parked state no longer fits (a collider changed, the body is disabled or
    // destroyed). A disabled body's colliders then stand alone.
    void Evict(Rigidbody& i_Body, bool i_PlaceColliders = false);
    void PurgeParkedPairs();
    void DropParkedTrigger(Collider& i_Trigger);
    void UnlistParkedTrigger(Collider& i_Trigger);
    void Rebuild(Rigidbody& i_Body);
    bool RebuildInPlace(Rigidbody& i_Body);
    void Forget(Rigidbody& i_Body);
    void Forget(Collider& i_Collider);
    void ShapeChanged(Collider& i_Collider);
    void AddJoint(Joint& i_Joint);
    void PrepareJoint(Joint& i_Joint);
    void RemoveJoint(Joint& i_Joint);
    void RefreshJoints(const Rigidbody& i_Body);
    // Articulated dolls are driven around each step, dolls falling as one body raised before it.
    void RegisterRagdoll(Ragdoll& i_Ragdoll) { Enlist(m_Ragdolls, i_Ragdoll); }
    void UnregisterRagdoll(Ragdoll& i_Ragdoll) { Delist(m_Ragdolls, i_Ragdoll); }
    void RegisterOneBodyRagdoll(Ragdoll& i_Ragdoll) { Enlist(m_OneBodyRagdolls, i_Ragdoll); }
    void UnregisterOneBodyRagdoll(Ragdoll& i_Ragdoll) { Delist(m_OneBodyRagdolls, i_Ragdoll); }
    void Enlist(std::vector<Ragdoll*>& io_List, Ragdoll& i_Ragdoll);
    void Delist(std::vector<Ragdoll*>& io_List, Ragdoll& i_Ragdoll);

    bool Wants(const Collider& i_Collider, Rigidbody*& o_Body) const;
    void BuildShape(Collider& i_Collider);
    void Attach(Collider& i_Collider, Rigidbody* i_Body);
    void Detach(Collider& i_Collider, bool i_Park = false);
    void UpdateJoint(Joint& i_Joint);
    void AddStandalone(Collider& i_Collider);
    void RemoveStandalone(Collider& i_Collider, bool i_Park = false);
    void EndOverlaps(Collider& i_Collider, bool i_Announce);
    void InsertBody(Rigidbody& i_Body);
    void AddToSimulation(Rigidbody& i_Body);
    void BuildBodyShape(Rigidbody& i_Body);
    void SetUpMotion(Rigidbody& i_Body);
    void MoveToParking(Rigidbody& i_Body);
    void RemoveFromSimulation(Rigidbody& i_Body);
    void RefreshFiltering();

    // Pair rules (the broadphase asks for its pairs), triggers.
    bool ShouldMeet(const btCollisionObject& i_A, const btCollisionObject& i_B) const;
    static Side Describe(const Collider& i_Collider);
    static Side Describe(const btCollisionObject& i_Object);
    bool MayMeet(const Side& i_A, const Side& i_B) const;
    bool Queryable(const btCollisionObject& i_Object, uint32_t i_LayerMask, eQueryTriggers i_Triggers) const;
    static Collider* ColliderOf(const btCollisionObject& i_Object, int i_ChildIndex);
    void UpdateTriggerBounds(Collider& i_Trigger);
    void LeaveSweep(Collider& i_Trigger);
    void SortSweep();
    void CollectTriggerOverlaps();
    void TestTrigger(Collider& i_Trigger, const btCollisionObject& i_Other, const btVector3& i_OtherMin,
                     const btVector3& i_OtherMax);
    void TestTriggers(Collider& i_A, Collider& i_B);
    void RecordOverlap(Collider& i_A, Collider& i_B);
    // Penetrating contact between two shapes; with o_Children, the children of i_B that touch.
    bool ShapesTouch(const btCollisionObject& i_A, const btCollisionObject& i_B,
                     std::vector<int>* o_Children = nullptr) const;

    void WriteBack();
    void BuildTriggerEvents();
    void DeliverTriggerEvents();
    void DeliverTo(Collider& i_Self, const Handle<Collider>& i_Other, eTriggerEvent i_Kind);
    // Whether an enabled component of the collider's object has a hook of its own for that kind.
    static bool Hears(const Collider& i_Collider, eTriggerEvent i_Kind);
    static uint8_t DeafBit(eTriggerEvent i_Kind);
    size_t QueryOverlaps(btCollisionObject& i_Query, std::vector<Collider*>& o_Colliders,
                         uint32_t i_LayerMask, eQueryTriggers i_Triggers) const;

    Vector3 m_Gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, k_LayerCount> m_LayerMasks;

    // Declared so the pair filter outlives the broadphase's pair cache, and the world goes first.
    std::unique_ptr<btCollisionConfiguration> m_Configuration;
    std::unique_ptr<btCollisionDispatcher> m_Dispatcher;
    std::unique_ptr<PairFilter> m_PairFilter;
    std::unique_ptr<btDbvtBroadphase> m_Broadphase;
    std::unique_ptr<btConstraintSolver> m_Solver;
    std::unique_ptr<SimulationWorld> m_World;
    std::unique_ptr<btEmptyShape> m_EmptyShape;
    // The triggers' boxes side by side, found against each other by a sweep along x each step;
    // a trigger keeps its slot while in the world, the order lists the slots by their boxes' low x.
    struct SweptTrigger
    {
        Vector3 Min{0.0f};
        Vector3 Max{0.0f};
        Collider* Trigger = nullptr; // null: free
        int Layer = 0;
    };
    std::vector<SweptTrigger> m_SweepSlots;
    std::vector<uint32_t> m_SweepOrder;
    std::vector<uint32_t> m_FreeSweepSlots;
    std::vector<uint32_t> m_LeftSweepSlots;  // still in the order until the next sweep
    std::vector<SweptTrigger> m_SweepSorted; // scratch: the slots in order
    std::unique_ptr<TriggerCollector> m_TriggerCollector;

    std::vector<Rigidbody*> m_Bodies; // in the world, shallow objects first
    std::vector<Rigidbody*> m_Parked; // kept out of the simulation, in any order
    std::vector<Collider*> m_Wanted;  // scratch for Resume
    unsigned m_ParkingSlot = 0;
    bool m_ParkedSinceStep = false;      // their pairs are to go before the next step
    uint32_t m_SolidLayers = 0;          // layers of the solid colliders and bodies, found each step
    std::vector<Collider*> m_Standalone; // static colliders and triggers
    std::vector<Joint*> m_Joints;        // registered; in the simulation when both bodies are
    std::vector<Collider*> m_ParkedTriggers;
    int m_RagdollBudget = -1;
    std::vector<Ragdoll*> m_Ragdolls;        // articulated ragdolls, driven around each step
    std::vector<Ragdoll*> m_OneBodyRagdolls; // falling as one body, raised before each step
    std::vector<Overlap> m_Current;          // gathered during the step
    std::vector<Overlap> m_Previous;         // sorted by key
    std::vector<TriggerEvent> m_Events;
    std::vector<TriggerEvent> m_PendingExits; // from colliders that left the world
    std::vector<Handle<Component>> m_Receivers;
    ScratchStack<Collider*> m_ColliderScratch;
    std::vector<int> m_TouchedChildren;
    bool m_Stepping = false;
    bool m_Delivering = false;
    ScopedSubscription m_StepSubscription;
};
} // namespace Engine
