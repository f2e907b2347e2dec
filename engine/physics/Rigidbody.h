#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TransformWatch.h"
#include "engine/physics/PhysicsTypes.h"

#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace Engine
{
class BodyMembership;
class Collider;
class Joint;
class PhysicsWorld;
class Ragdoll;
class TriggerSystem;
class WorldCore;

// A simulated body made of the solid colliders on its own object (none: it only falls). Dynamic
// bodies move under gravity, forces and contacts and write their pose to the Transform after each
// step; kinematic bodies follow their Transform and push dynamic ones. Moving the Transform of a
// dynamic body teleports it at the next step, keeping its velocity.
//
// The body takes part in the world while it is enabled on an active object and simulated. Out of
// the world it keeps its settings and velocities: reads of the pose give the Transform's, forces
// are ignored (a limb of a ragdoll falling as one body hands them to that body instead).
class Rigidbody : public Component
{
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return m_Mass; }
    // Kilograms, positive.
    void SetMass(float i_Mass);
    bool IsKinematic() const { return m_IsKinematic; }
    void SetKinematic(bool i_IsKinematic);
    // A body that is not simulated leaves the world with its colliders while its components stay
    // enabled (the ragdoll swaps its capsule for its limbs this way).
    bool IsSimulated() const { return m_IsSimulated; }
    void SetSimulated(bool i_IsSimulated);
    bool IsInWorld() const { return m_World != nullptr; }

    float Drag() const { return m_Drag; }
    // Fraction of linear / angular velocity lost per second, 0..1.
    void SetDrag(float i_Drag);
    float AngularDrag() const { return m_AngularDrag; }
    void SetAngularDrag(float i_Drag);
    eFreezeRotation FreezeRotation() const { return m_FreezeRotation; }
    void SetFreezeRotation(eFreezeRotation i_Axes);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 i_Velocity);
    // Radians per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 i_AngularVelocity);

    // Force and Acceleration act over the next step, Impulse and VelocityChange at once. Ignored
    // for kinematic bodies and bodies out of the world.
    void AddForce(Vector3 i_Force, eForceMode i_Mode = eForceMode::Force);
    // The same at a world point: off the centre of mass it also turns the body.
    void AddForceAtPosition(Vector3 i_Force, Vector3 i_Position, eForceMode i_Mode = eForceMode::Force);
    void AddTorque(Vector3 i_Torque, eForceMode i_Mode = eForceMode::Force);
    // A push away from i_Position: along the line from i_Position, lowered by i_UpwardsModifier,
    // to the centre of mass; its size falls linearly from i_Force at the centre to 0 at i_Radius
    // (measured from i_Position), and nothing beyond. A radius of 0 gives the full force at any
    // distance.
    void AddExplosionForce(float i_Force, Vector3 i_Position, float i_Radius, float i_UpwardsModifier = 0.0f,
                           eForceMode i_Mode = eForceMode::Force);

    // The object's pose; setting it moves the Transform and the body together (a teleport for a
    // dynamic body, a move that pushes for a kinematic one).
    Vector3 Position() const;
    void SetPosition(Vector3 i_Position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion i_Rotation);
    Vector3 WorldCenterOfMass() const;

    // A sleeping body costs nothing until something touches it or it is woken.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The colliders the body is made of while it is in the world.
    const std::vector<Collider*>& Colliders() const { return m_Colliders; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class BodyMembership;
    friend class Collider;
    friend class Joint;
    friend class PhysicsWorld;
    friend class Ragdoll;
    friend class TriggerSystem;
    friend class WorldCore;

    bool IsDynamicInWorld() const { return m_World && !m_IsKinematic; }
    // A limb of a ragdoll falling as one body hands its velocity and pushes to that body.
    Rigidbody* Carrier() const;
    // Moves the simulated body only; the owner (the ragdoll) writes the Transform itself.
    void PlaceBody(Vector3 i_Position, Quaternion i_Rotation);
    // Just before a step: turns the simulated body about its object's origin and nothing else;
    // the step refreshes its box, the write-back after it the transform.
    void TurnBeforeStep(Quaternion i_Rotation);
    void BodyPose(Vector3& o_Position, Quaternion& o_Rotation) const;
    bool SyncedPoseIsBodyPose() const;
    void ApplyMotionSettings();

    // What the pair rules, the step's reads and writes and the game's every step read comes
    // first; the rest after.
    int m_IgnoreGroup = 0; // a ragdoll's limbs never meet bodies of the same group
    int m_SyncedLayer = 0;
    std::unique_ptr<btRigidBody> m_Body;
    PhysicsWorld* m_World = nullptr;
    // Set by a ragdoll on its limbs: the ragdoll, not the world, syncs their Transforms.
    Ragdoll* m_Ragdoll = nullptr;
    bool m_IsKinematic = false;
    bool m_WasActive = true;
    bool m_IsSimulated = true;
    // Its broadphase proxy has never had a pair: added without colliders and not made solid since.
    bool m_Pairless = false;
    bool m_BoxStale = false; // placed since its broadphase box was last refreshed (WorldCore::StaleBoxes)
    uint32_t m_SyncedStamp = 0; // the transform's world stamp when last compared; 0: never
    Vector3 m_SyncedPosition{0.0f};
    Quaternion m_SyncedRotation = k_QuaternionIdentity;
    Vector3 m_CenterOfMass{0.0f}; // in the object's space
    // While in a world: lists the body when its object may have moved.
    TransformWatch m_Watch{this};

    std::unique_ptr<btCompoundShape> m_Compound; // when made of more than one collider
    std::vector<Collider*> m_Colliders;
    // Joints naming this body, so joining or leaving the world touches only those.
    std::vector<Joint*> m_Joints;
    // Set while the body, not simulated, is parked in that world with its shape, colliders and
    // joints kept for a cheap return (see BodyMembership).
    PhysicsWorld* m_ParkedIn = nullptr;
    size_t m_ParkedIndex = 0;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    eFreezeRotation m_FreezeRotation = eFreezeRotation::None;
    int m_Depth = 0;
};
} // namespace Engine
