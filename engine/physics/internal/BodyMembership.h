#pragma once

// Internal to engine/physics: which colliders, bodies and joints take part in the world, and the
// parking that lets a body step out of the simulation and back without rebuilding anything.

#include "engine/core/ScratchStack.h"

#include <cstddef>
#include <vector>

namespace Engine
{
class Collider;
class Joint;
class PhysicsWorld;
class Rigidbody;
class WorldCore;

// Driven by the components' enable / disable and settings; never while the world steps.
//
// A solid collider on an object whose Rigidbody is enabled is part of that body; any other
// collider stands alone, a static one in Bullet's world, a trigger in the trigger sweep. A body
// that stops being simulated is parked rather than removed: it stays in Bullet's world asleep,
// static, filtered out of every pair and query and boxed far away, its joints disabled, and it
// returns without rebuilding or allocating anything when its colliders are the same. A trigger
// switched off is parked the same way, with its shape.
class BodyMembership
{
public:
    explicit BodyMembership(WorldCore& i_Core);
    BodyMembership(const BodyMembership&) = delete;
    BodyMembership& operator=(const BodyMembership&) = delete;

    // Lets go of everything at the world's end: the components stay, out of any world.
    void Release();

    // Into or out of the world as the collider's settings say now.
    void Place(Collider& i_Collider);
    // The collider's size changed: its shape is built anew.
    void ShapeChanged(Collider& i_Collider);
    // The collider is being destroyed: no hooks, its overlaps end silently.
    void Forget(Collider& i_Collider);
    // A switched-off trigger being destroyed or changed gives up the shape it waited with.
    void DropParkedTrigger(Collider& i_Trigger);

    void Join(Rigidbody& i_Body);
    // A disabled body's colliders then stand alone; a deactivated one's leave with it.
    void Leave(Rigidbody& i_Body);
    void Park(Rigidbody& i_Body);
    // Really out: the parked state no longer fits (a collider changed, the body is disabled or
    // destroyed). With i_PlaceColliders, a disabled body's colliders then stand alone.
    void Evict(Rigidbody& i_Body, bool i_PlaceColliders = false);
    // The body is being destroyed: no hooks, no look at its object's other components.
    void Forget(Rigidbody& i_Body);
    // Its colliders or settings changed.
    void Rebuild(Rigidbody& i_Body);

    void AddJoint(Joint& i_Joint);
    // Built now, so the joint's first time in the simulation allocates nothing.
    void PrepareJoint(Joint& i_Joint);
    void RemoveJoint(Joint& i_Joint);

    // Before a step: pairs of the bodies parked since the last one would still be dispatched.
    void PurgeParkedPairs();
    // The layer rules changed and every proxy was filed anew: parked boxes go back out of reach.
    void ReturnParkedToParking();

    // In the world, shallow objects first.
    const std::vector<Rigidbody*>& Bodies() const { return m_Bodies; }
    // Static colliders and triggers.
    const std::vector<Collider*>& Standalone() const { return m_Standalone; }
    size_t BodyCount() const;
    size_t JointCount() const;
    // Moves on whenever the solid members may have changed (a static collider or a body came or
    // went, a body's colliders changed), so the world knows when to look at their layers again.
    uint64_t SolidChanges() const { return m_SolidChanges; }

private:
    bool Resume(Rigidbody& i_Body);
    void UnlistParkedTrigger(Collider& i_Trigger);
    bool RebuildInPlace(Rigidbody& i_Body);
    void RefreshJoints(const Rigidbody& i_Body);
    void UpdateJoint(Joint& i_Joint);

    bool Wants(const Collider& i_Collider, Rigidbody*& o_Body) const;
    // A collider of an object being switched on whose own OnEnable has not run yet.
    bool AboutToComeOn(const Collider& i_Collider, Rigidbody*& o_Body) const;
    void BuildShape(Collider& i_Collider);
    void Attach(Collider& i_Collider, Rigidbody* i_Body);
    void Detach(Collider& i_Collider, bool i_Park = false);
    void AddStandalone(Collider& i_Collider);
    void RemoveStandalone(Collider& i_Collider, bool i_Park = false);
    void InsertBody(Rigidbody& i_Body);
    void EraseBody(Rigidbody& i_Body);
    void AddToSimulation(Rigidbody& i_Body);
    void BuildBodyShape(Rigidbody& i_Body);
    void SetUpMotion(Rigidbody& i_Body);
    void MoveToParking(Rigidbody& i_Body);
    void RemoveFromSimulation(Rigidbody& i_Body);

    WorldCore& m_Core;
    PhysicsWorld* m_Face;             // what members in this world point to
    std::vector<Rigidbody*> m_Bodies; // in the world, shallow objects first
    std::vector<Rigidbody*> m_Parked; // kept out of the simulation, in any order
    std::vector<Collider*> m_Wanted;  // scratch for Resume
    unsigned m_ParkingSlot = 0;
    uint64_t m_SolidChanges = 0;
    bool m_ParkedSinceStep = false;      // their pairs are to go before the next step
    std::vector<Collider*> m_Standalone; // static colliders and triggers
    std::vector<Joint*> m_Joints;        // registered; in the simulation when both bodies are
    std::vector<Collider*> m_ParkedTriggers;
    ScratchStack<Collider*> m_ColliderScratch;
};
} // namespace Engine
