/*
 * Keeps one Bullet body per component and answers for it whether it is simulated, parked or
 * carried by a ragdoll's single body. Enabling, disabling and changes of mass, kinematic or
 * simulated state go through the world's Members, while velocity, force and pose calls work on the
 * Bullet body directly. Bullet places a body by its centre of mass and callers by the object's
 * origin, so m_CenterOfMass, turned by the rotation, is added on the way in and taken off on the
 * way out. SetPosition and SetRotation write the Transform, then the body, then the synced pose
 * that Position and Rotation read outside the step.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/SimulationWorld.h"
#include "engine/physics/internal/WorldCore.h"
#include "engine/physics/ragdoll/Ragdoll.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>

namespace Engine
{
using namespace PhysicsMath;

namespace
{
// Called only inside KS_ASSERT, so it has no caller where asserts compile to nothing.
[[maybe_unused]] bool IsFinite(Vector3 i_V)
{
    return std::isfinite(i_V.x) && std::isfinite(i_V.y) && std::isfinite(i_V.z);
}

// Bullet multiplies torque by this factor per world axis: with only Y frozen it is (1, 0, 1), and
// a torque about Y turns nothing.
btVector3 AngularFactor(eFreezeRotation i_Freeze)
{
    return btVector3(HasFlag(i_Freeze, eFreezeRotation::X) ? 0.0f : 1.0f,
                     HasFlag(i_Freeze, eFreezeRotation::Y) ? 0.0f : 1.0f,
                     HasFlag(i_Freeze, eFreezeRotation::Z) ? 0.0f : 1.0f);
}
} // namespace

// The body exists before any world does, so velocities and settings can be stored in it early. It
// gets no motion state: poses pass only through its world transform.
Rigidbody::Rigidbody()
{
    btRigidBody::btRigidBodyConstructionInfo info(m_Mass, nullptr, nullptr, btVector3(1.0f, 1.0f, 1.0f));
    m_Body = std::make_unique<btRigidBody>(info);
    m_Body->setUserPointer(this);
    m_Body->setUserIndex(k_BodyTag);
    ApplyMotionSettings();
}

// Whoever holds the body must let go of it here, before the members are destroyed: m_Body frees
// the Bullet object that the world would otherwise still point to.
Rigidbody::~Rigidbody()
{
    if (m_World)
        m_World->Core().Members.Forget(*this);
    else if (m_ParkedIn)
        m_ParkedIn->Core().Members.Evict(*this);
}

// With no world yet nothing happens, and an unsimulated body stays out until SetSimulated(true).
void Rigidbody::OnEnable()
{
    if (!m_IsSimulated)
        return;
    if (PhysicsWorld* world = PhysicsWorld::Find(GetSceneManager()))
        world->Core().Members.Join(*this);
}

void Rigidbody::OnDisable()
{
    // With its object switched off the body waits parked, as it waits unsimulated, and comes back
    // as it was when the object is on again: pooled objects go out and in every level.
    if (IsEnabled())
    {
        // A body with no world here is already parked or never joined, so it stays as it is.
        if (m_World)
            m_World->Core().Members.Park(*this);
        return;
    }
    if (m_World)
        m_World->Core().Members.Leave(*this);
    else if (m_ParkedIn)
        m_ParkedIn->Core().Members.Evict(*this, true); // its colliders stand alone now
}

void Rigidbody::SetMass(float i_Mass)
{
    KS_ASSERT(std::isfinite(i_Mass) && i_Mass > 0.0f, "a mass is a positive number of kilograms");
    if (m_Mass == i_Mass)
        return;
    // Stored before Rebuild, which is handed only the component and so can see the new mass only
    // through it. Outside a world storing it is all that happens.
    m_Mass = i_Mass;
    if (m_World)
        m_World->Core().Members.Rebuild(*this);
}

void Rigidbody::SetKinematic(bool i_IsKinematic)
{
    if (m_IsKinematic == i_IsKinematic)
        return;
    m_IsKinematic = i_IsKinematic;
    if (m_World)
        m_World->Core().Members.Rebuild(*this);
}

// Switching off parks the body instead of making it leave. Switching on while the object or
// component is off only records the flag, and OnEnable joins the world later.
void Rigidbody::SetSimulated(bool i_IsSimulated)
{
    if (m_IsSimulated == i_IsSimulated)
        return;
    m_IsSimulated = i_IsSimulated;
    if (!i_IsSimulated)
    {
        if (m_World)
            m_World->Core().Members.Park(*this);
    }
    else if (IsActiveAndEnabled())
    {
        if (PhysicsWorld* world = PhysicsWorld::Find(GetSceneManager()))
            world->Core().Members.Join(*this);
    }
}

void Rigidbody::SetDrag(float i_Drag)
{
    // Bullet scales velocity by (1 - drag) to the power of the step time, so a drag of 0.5 leaves
    // half the speed after one second and 1 stops the body at once.
    KS_ASSERT(std::isfinite(i_Drag) && i_Drag >= 0.0f && i_Drag <= 1.0f, "a drag is a fraction, 0..1");
    m_Drag = i_Drag;
    ApplyMotionSettings();
}

void Rigidbody::SetAngularDrag(float i_Drag)
{
    KS_ASSERT(std::isfinite(i_Drag) && i_Drag >= 0.0f && i_Drag <= 1.0f, "a drag is a fraction, 0..1");
    m_AngularDrag = i_Drag;
    ApplyMotionSettings();
}

void Rigidbody::SetFreezeRotation(eFreezeRotation i_Axes)
{
    m_FreezeRotation = i_Axes;
    ApplyMotionSettings();
    // The factor limits later torques only, so spin the body already has about a newly frozen axis
    // must be removed: (1, 2, 3) with Y frozen becomes (1, 0, 3).
    m_Body->setAngularVelocity(m_Body->getAngularVelocity() * AngularFactor(i_Axes));
}

void Rigidbody::ApplyMotionSettings()
{
    m_Body->setDamping(m_Drag, m_AngularDrag);
    m_Body->setAngularFactor(AngularFactor(m_FreezeRotation));
}

// Null for a body in a world, which answers for itself, and for one without a ragdoll. The ragdoll
// may also return null, so callers test the result.
Rigidbody* Rigidbody::Carrier() const
{
    return m_Ragdoll && !m_World ? m_Ragdoll->OneBodyCarrier() : nullptr;
}

Vector3 Rigidbody::Velocity() const
{
    if (const Rigidbody* carrier = Carrier())
        return carrier->Velocity();
    return FromBt(m_Body->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vector3 i_Velocity)
{
    KS_ASSERT(IsFinite(i_Velocity), "a velocity is finite");
    if (Rigidbody* carrier = Carrier())
        return carrier->SetVelocity(i_Velocity);
    m_Body->setLinearVelocity(ToBt(i_Velocity));
    // Setting a velocity does not wake a Bullet body, and a sleeping one is not moved. A zero
    // velocity leaves a sleeper asleep.
    if (IsDynamicInWorld() && i_Velocity != Vector3(0.0f))
        m_Body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const
{
    return FromBt(m_Body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 i_AngularVelocity)
{
    KS_ASSERT(IsFinite(i_AngularVelocity), "an angular velocity is finite");
    // Bullet stores a velocity it is given unchanged, so the frozen axes are cleared here.
    m_Body->setAngularVelocity(ToBt(i_AngularVelocity) * AngularFactor(m_FreezeRotation));
    if (IsDynamicInWorld() && i_AngularVelocity != Vector3(0.0f))
        m_Body->activate(true);
}

// For a body of mass 2 and a value of 10, Force accelerates it by 5 over the next step and
// Acceleration by 10, while Impulse adds 5 to its velocity at once and VelocityChange adds 10.
void Rigidbody::AddForce(Vector3 i_Force, eForceMode i_Mode)
{
    KS_ASSERT(IsFinite(i_Force), "a force is finite");
    // A limb of a doll falling as one body: the push lands on that body.
    if (Rigidbody* carrier = Carrier())
        return carrier->AddForceAtPosition(i_Force, m_Ragdoll->OneBodyPushPoint(), i_Mode);
    // This test must follow the carrier's: a carried limb is in no world, and its push would be
    // dropped here.
    if (!IsDynamicInWorld())
        return;
    m_Body->activate(true);
    const btVector3 f = ToBt(i_Force);
    switch (i_Mode)
    {
    case eForceMode::Force:
        m_Body->applyCentralForce(f);
        break;
    case eForceMode::Acceleration:
        m_Body->applyCentralForce(f * m_Mass);
        break;
    case eForceMode::Impulse:
        m_Body->applyCentralImpulse(f);
        break;
    case eForceMode::VelocityChange:
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f);
        break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 i_Force, Vector3 i_Position, eForceMode i_Mode)
{
    KS_ASSERT(IsFinite(i_Force) && IsFinite(i_Position), "a force and where it acts are finite");
    if (!IsDynamicInWorld())
        return;
    m_Body->activate(true);
    // Bullet wants the point relative to the centre of mass, in world axes. A force of (0, 0, 10)
    // at arm (1, 0, 0) also gives a torque of (0, -10, 0).
    const btVector3 arm = ToBt(i_Position) - m_Body->getCenterOfMassPosition();
    const btVector3 f = ToBt(i_Force);
    switch (i_Mode)
    {
    case eForceMode::Force:
        m_Body->applyForce(f, arm);
        break;
    case eForceMode::Acceleration:
        m_Body->applyForce(f * m_Mass, arm);
        break;
    case eForceMode::Impulse:
        m_Body->applyImpulse(f, arm);
        break;
    case eForceMode::VelocityChange:
        // An impulse of mass times f changes the centre's velocity by exactly f, and the arm adds
        // the matching spin.
        m_Body->applyImpulse(f * m_Mass, arm);
        break;
    }
}

void Rigidbody::AddTorque(Vector3 i_Torque, eForceMode i_Mode)
{
    KS_ASSERT(IsFinite(i_Torque), "a torque is finite");
    if (!IsDynamicInWorld())
        return;
    m_Body->activate(true);
    const btVector3 t = ToBt(i_Torque);
    const btVector3 factor = AngularFactor(m_FreezeRotation);
    switch (i_Mode)
    {
    case eForceMode::Force:
        m_Body->applyTorque(t);
        break;
    case eForceMode::Acceleration:
    {
        // Torque that gives this angular acceleration whatever the inertia.
        const btMatrix3x3& inverse = m_Body->getInvInertiaTensorWorld();
        // Torque is inertia times acceleration, and inverting the inverse tensor gives the
        // inertia. With 0.5 on its diagonal, an acceleration of 3 needs a torque of 6. A
        // determinant near zero means a matrix that cannot be inverted usefully, so no torque is
        // applied.
        if (std::fabs(inverse.determinant()) > 1e-12f)
            m_Body->applyTorque(inverse.inverse() * t);
        break;
    }
    case eForceMode::Impulse:
        m_Body->applyTorqueImpulse(t);
        break;
    case eForceMode::VelocityChange:
        // The torque calls apply Bullet's angular factor themselves. A velocity set directly
        // bypasses it, so frozen axes are masked by hand.
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + t * factor);
        break;
    }
}

void Rigidbody::AddExplosionForce(float i_Force, Vector3 i_Position, float i_Radius, float i_UpwardsModifier,
                                  eForceMode i_Mode)
{
    KS_ASSERT(std::isfinite(i_Force) && IsFinite(i_Position) && std::isfinite(i_Radius) && i_Radius >= 0.0f &&
                  std::isfinite(i_UpwardsModifier),
              "an explosion is finite, its radius not negative");
    if (!IsDynamicInWorld())
        return;
    const Vector3 center = WorldCenterOfMass();
    const float distance = glm::length(center - i_Position);
    if (i_Radius > 0.0f && distance > i_Radius)
        return;
    // Strength falls linearly to zero at the radius: 100 with radius 10 is 60 at distance 4. A
    // radius of 0 means full strength at any distance.
    const float strength = i_Radius > 0.0f ? i_Force * (1.0f - distance / i_Radius) : i_Force;
    // The modifier lowers the source for the direction only, not for the falloff. A centre 3 to
    // the side with a modifier of 4 gives (3, 4, 0), so the push goes along (0.6, 0.8, 0).
    const Vector3 away = center - (i_Position - Vector3(0.0f, i_UpwardsModifier, 0.0f));
    const float length = glm::length(away);
    // A centre on the source has no direction to be normalised, so it is pushed straight up.
    const Vector3 direction = length > 1e-6f ? away / length : Vector3(0.0f, 1.0f, 0.0f);
    AddForce(direction * strength, i_Mode);
}

// m_World must not be null; Position and Rotation return before this when it is.
bool Rigidbody::SyncedPoseIsBodyPose() const
{
    // A doll's limbs are written by the doll, and during the step everything moves.
    return !m_Ragdoll && !m_World->Core().Stepping;
}

#ifndef NDEBUG
namespace
{
void AssertSame(Vector3 i_Synced, Quaternion i_SyncedRotation, Vector3 i_Body, Quaternion i_BodyRotation)
{
    // Float precision drops far from the origin, so the tolerance grows with distance: 0.001 at
    // the origin, 0.1 at 99 units.
    const float tolerance = 1e-3f * (1.0f + glm::length(i_Body));
    KS_ASSERT(glm::length(i_Synced - i_Body) <= tolerance, "the synced pose fell behind the body");
    // A quaternion and its negative are the same rotation, hence the absolute value.
    KS_ASSERT(std::fabs(glm::dot(i_SyncedRotation, i_BodyRotation)) >= 1.0f - 1e-4f,
              "the synced rotation fell behind the body");
    (void)tolerance;
}
} // namespace
#endif

Vector3 Rigidbody::Position() const
{
    if (!m_World)
        return GetTransform().Position();
    // Outside the step the pose last synced with the transform is the body's own (every move of
    // the body outside the step records it), and reading it skips taking Bullet's matrix apart.
    if (SyncedPoseIsBodyPose())
    {
#ifndef NDEBUG
        Vector3 position;
        Quaternion rotation;
        BodyPose(position, rotation);
        AssertSame(m_SyncedPosition, m_SyncedRotation, position, rotation);
#endif
        return m_SyncedPosition;
    }
    // The position alone needs no rotation taken out of Bullet's matrix: the matrix turns the
    // centre of mass back itself.
    const btTransform& pose = m_Body->getWorldTransform();
    return FromBt(pose.getOrigin() - pose.getBasis() * ToBt(m_CenterOfMass));
}

Quaternion Rigidbody::Rotation() const
{
    if (!m_World)
        return GetTransform().Rotation();
    if (SyncedPoseIsBodyPose())
    {
#ifndef NDEBUG
        Vector3 position;
        Quaternion rotation;
        BodyPose(position, rotation);
        AssertSame(m_SyncedPosition, m_SyncedRotation, position, rotation);
#endif
        return m_SyncedRotation;
    }
    return FromBt(m_Body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vector3 i_Position)
{
    KS_ASSERT(IsFinite(i_Position), "a position is finite");
    GetTransform().SetPosition(i_Position);
    if (!m_World)
        return;
    // Read before the body moves, while the synced pose and the body still agree; the debug check
    // inside Rotation relies on that.
    const Quaternion rotation = Rotation();
    PlaceBody(i_Position, rotation);
    m_SyncedPosition = i_Position;
    m_SyncedRotation = rotation;
}

void Rigidbody::SetRotation(Quaternion i_Rotation)
{
    GetTransform().SetRotation(i_Rotation);
    if (!m_World)
        return;
    // The object's origin stays put and the centre of mass swings around it.
    const Vector3 position = Position();
    PlaceBody(position, i_Rotation);
    m_SyncedPosition = position;
    m_SyncedRotation = i_Rotation;
}

Vector3 Rigidbody::WorldCenterOfMass() const
{
    if (m_World)
        return FromBt(m_Body->getWorldTransform().getOrigin());
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * m_CenterOfMass;
}

void Rigidbody::Sleep()
{
    if (!IsDynamicInWorld())
        return;
    // Cleared first, or the body would resume its old motion when something wakes it.
    m_Body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_Body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    if (IsDynamicInWorld())
        m_Body->activate(true);
}

bool Rigidbody::IsSleeping() const
{
    return IsDynamicInWorld() && m_Body->getActivationState() == ISLAND_SLEEPING;
}

// Moves only the Bullet body. The caller writes the Transform and the synced pose.
void Rigidbody::PlaceBody(Vector3 i_Position, Quaternion i_Rotation)
{
    // With the centre of mass at (0, 1, 0), a quarter turn about X moves Bullet's origin from one
    // unit above the position to one unit along Z from it.
    const btTransform pose(ToBt(i_Rotation), ToBt(i_Position + i_Rotation * m_CenterOfMass));
    m_Body->setWorldTransform(pose);
    if (!m_World)
        return;
    if (!m_IsKinematic)
    {
        // A teleport: no sweep from the old pose.
        m_Body->setInterpolationWorldTransform(pose);
    }
    // A sleeping body would otherwise hang where it was put, even in mid-air.
    m_Body->activate(true);
    // Kinematic bodies keep their last pose as the interpolation start, so the step derives the
    // velocity they push with. The broadphase box follows before the next step or query: a
    // character is often placed several times a frame, and each refresh searches for pairs.
    m_World->Core().MarkBoxStale(*this);
}

// Turns the body about the object's origin and moves the interpolation pose along, so the turn
// does not count as motion. Transform, synced pose and broadphase box are left alone, so this
// cannot stand in for SetRotation.
void Rigidbody::TurnBeforeStep(Quaternion i_Rotation)
{
    Vector3 position;
    Quaternion rotation;
    BodyPose(position, rotation);
    const btTransform pose(ToBt(i_Rotation), ToBt(position + i_Rotation * m_CenterOfMass));
    m_Body->setWorldTransform(pose);
    m_Body->setInterpolationWorldTransform(pose);
    m_Body->activate(true);
}

void Rigidbody::BodyPose(Vector3& o_Position, Quaternion& o_Rotation) const
{
    const btTransform& pose = m_Body->getWorldTransform();
    // The rotation comes first because the next line uses it to turn the centre of mass offset.
    o_Rotation = FromBt(pose.getRotation());
    o_Position = FromBt(pose.getOrigin()) - o_Rotation * m_CenterOfMass;
}
} // namespace Engine
