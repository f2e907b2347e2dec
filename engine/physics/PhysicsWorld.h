#pragma once

#include "engine/core/MathTypes.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine
{
class BodyMembership;
class Collider;
class FrameLoop;
class SceneManager;
class WorldCore;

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
// the simulation: each step their boxes are matched against the broadphase's trees and, by a sweep
// along one axis, against each other, so a trigger never adds contact work. A steady step
// allocates nothing.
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

    Vector3 Gravity() const;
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
    void SetArticulatedRagdollBudget(int i_Count);
    int ArticulatedRagdollBudget() const;
    size_t ArticulatedRagdollCount() const;

    // What the simulation holds now.
    size_t BodyCount() const;
    size_t JointCount() const;
    size_t TriggerOverlapCount() const;
    // The deepest leaf of the broadphase's trees: every move and query walks down them, so a
    // healthy world stays within a few dozen levels.
    size_t BroadphaseDepth() const;
    // Heap allocations made for Bullet so far, by every world of the program: its small blocks
    // are pooled, so a warmed-up game makes none.
    static size_t SimulationHeapAllocations();

private:
    friend class BodyMembership; // a body parked in another world is evicted there
    friend class Collider;
    friend class Joint;
    friend class Ragdoll;
    friend class Rigidbody;

    // Bullet's world, the members and the triggers (engine/physics/internal).
    WorldCore& Core() const { return *m_Core; }

    std::unique_ptr<WorldCore> m_Core;
};
} // namespace Engine
