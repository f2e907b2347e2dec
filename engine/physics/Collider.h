#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TransformWatch.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace Engine
{
class BodyMembership;
class PhysicsWorld;
class Rigidbody;
class TriggerSystem;
class WorldCore;

// Base of the box, sphere and capsule colliders.
//
// A solid collider on an object whose Rigidbody is enabled is part of that body (and out of the
// world while the body is not simulated); without one it is a static collider that follows its
// Transform. A trigger never collides: it reports what overlaps it through OnTriggerEnter / Stay /
// Exit on every component of both objects, after the physics step (see PhysicsWorld). Colliders of
// one object, or of one rigid body and the objects below it, never meet.
//
// Sizes are in the object's space and scaled by its lossy scale, which is sampled when the collider
// joins the world or its size changes.
class Collider : public Component
{
public:
    ~Collider() override;

    Vector3 Center() const { return m_Center; }
    void SetCenter(Vector3 i_Center);
    bool IsTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool i_IsTrigger);
    eTriggerTest TriggerTest() const { return m_TriggerTest; }
    void SetTriggerTest(eTriggerTest i_Test) { m_TriggerTest = i_Test; }

    // In the world: as a static collider, a trigger, or part of a simulated body.
    bool IsInWorld() const { return m_World != nullptr; }
    // The simulated body this collider is part of; null for static colliders and triggers.
    Rigidbody* AttachedRigidbody() const { return m_Body; }

protected:
    // The centre is given up front by a collider made to join a body as it is: set later, it
    // would rebuild the body.
    explicit Collider(Vector3 i_Center = Vector3(0.0f));
    void OnEnable() override;
    void OnDisable() override;

    // Subclasses call this after a size change so the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class BodyMembership;
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend class TriggerSystem;
    friend class WorldCore;

    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 i_Scale) const = 0;
    // For weighting the centre of mass of a body made of several colliders.
    virtual float Volume(Vector3 i_Scale) const = 0;

    // What the world reads of a collider before every step comes first, the rest after: a crowd's
    // volumes are compared with their objects every step.
    std::unique_ptr<btCollisionObject> m_Object; // while static or a trigger
    uint32_t m_SyncedStamp = 0;                  // the transform's world stamp when last compared; 0: never
    int m_SweepSlot = -1; // a trigger's slot in its world's sweep; -1 while it is not in one
    Vector3 m_SyncedPosition{0.0f};
    Quaternion m_SyncedRotation = k_QuaternionIdentity;
    Vector3 m_ScaledCenter{0.0f};
    int m_SyncedLayer = 0;
    std::unique_ptr<btCollisionShape> m_Shape;
    Rigidbody* m_Owner = nullptr; // the nearest rigid body on this object or above it
    // While standing alone in a world: lists the collider when its object may have moved.
    TransformWatch m_Watch{this};
    Vector3 m_BoundsMin{0.0f};
    Vector3 m_BoundsMax{0.0f};

    Vector3 m_Center{0.0f};
    bool m_IsTrigger = false;
    eTriggerTest m_TriggerTest = eTriggerTest::Bounds;
    // Kept by the world.
    uint64_t m_Serial;
    PhysicsWorld* m_World = nullptr;
    Rigidbody* m_Body = nullptr;
    float m_ScaledVolume = 0.0f;
    Vector3 m_BuiltScale{1.0f}; // the lossy scale m_Shape was built for
    // The body this collider waits with while that body is parked out of the simulation.
    Rigidbody* m_ParkedBody = nullptr;
    // A switched-off trigger keeps its shape in this world, so switching it on again allocates
    // nothing.
    PhysicsWorld* m_ParkedTriggerIn = nullptr;
    size_t m_ParkedTriggerIndex = 0;
};
} // namespace Engine
