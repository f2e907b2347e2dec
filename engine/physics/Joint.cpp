/*
 * Holds a joint's frames and limits and builds the Bullet constraint for them on demand. Both
 * bodies list the joint, and the joint refers to them by handles, since either may be destroyed
 * first. AddTo and Remove hand it to the world's membership bookkeeping. A built constraint is
 * reused until a body's centre of mass differs from the one it was built for.
 */
#include "engine/physics/Joint.h"

#include "engine/core/Assert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/WorldCore.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>
#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

namespace Engine
{
using namespace PhysicsMath;

namespace
{
// Bullet anchors a constraint in the frame of each body's centre of mass.
btTransform ToCenterOfMassFrame(const Joint::Frame& i_Frame, Vector3 i_CenterOfMass)
{
    // Only the position shifts; the rotation passes through unchanged. An anchor at (0, 1, 0) with
    // the centre of mass at (0, 0.25, 0) becomes (0, 0.75, 0).
    return MakeTransform(i_Frame.Position - i_CenterOfMass, i_Frame.Rotation);
}
} // namespace

Joint::Joint(eType i_Type, Rigidbody& i_Body, const Frame& i_BodyFrame, Rigidbody& i_Connected,
             const Frame& i_ConnectedFrame, const Limits& i_Limits)
    : m_Type(i_Type), m_Body(&i_Body), m_Connected(&i_Connected), m_BodyFrame(i_BodyFrame),
      m_ConnectedFrame(i_ConnectedFrame), m_Limits(i_Limits)
{
    KS_ASSERT(&i_Body != &i_Connected, "a joint joins two different bodies");
    i_Body.m_Joints.push_back(this);
    i_Connected.m_Joints.push_back(this);
}

Joint::~Joint()
{
    // Leaves the world first, while the constraint still exists and the bodies still list the
    // joint.
    Remove();
    for (Rigidbody* body : {m_Body.Get(), m_Connected.Get()})
        if (body)
            std::erase(body->m_Joints, this);
}

void Joint::AddTo(PhysicsWorld& i_World)
{
    if (m_World == &i_World)
        return;
    // A joint is in one world at a time, so it leaves the other one first.
    Remove();
    m_World = &i_World;
    i_World.Core().Members.AddJoint(*this);
}

void Joint::Remove()
{
    if (m_World)
        m_World->Core().Members.RemoveJoint(*this);
    m_World = nullptr;
}

float Joint::HingeAngle() const
{
    if (m_Type != eType::Hinge || !m_InSimulation)
        return 0.0f;
    // The cast relies on Constraint building a btHingeConstraint for this type.
    return static_cast<btHingeConstraint&>(*m_Constraint).getHingeAngle();
}

bool Joint::Fits() const
{
    const Rigidbody* body = m_Body.Get();
    const Rigidbody* connected = m_Connected.Get();
    // The comparison is exact, so even a tiny shift of either centre asks for a rebuild.
    return m_Constraint && body && connected && m_BuiltCenterA == body->m_CenterOfMass &&
           m_BuiltCenterB == connected->m_CenterOfMass;
}

btTypedConstraint& Joint::Constraint()
{
    Rigidbody* body = m_Body.Get();
    Rigidbody* connected = m_Connected.Get();
    KS_ASSERT(body && connected, "a constraint is built only while both bodies live");
    if (Fits())
        return *m_Constraint;
    KS_CHECK(!m_InBullet, "a constraint in use is never replaced: Bullet would keep the freed one");

    // Kept for Fits, which compares them with the bodies' centres on the next call.
    m_BuiltCenterA = body->m_CenterOfMass;
    m_BuiltCenterB = connected->m_CenterOfMass;
    const btTransform frameA = ToCenterOfMassFrame(m_BodyFrame, m_BuiltCenterA);
    const btTransform frameB = ToCenterOfMassFrame(m_ConnectedFrame, m_BuiltCenterB);
    if (m_Type == eType::ConeTwist)
    {
        auto cone =
            std::make_unique<btConeTwistConstraint>(*body->m_Body, *connected->m_Body, frameA, frameB);
        cone->setLimit(m_Limits.SwingSpan1, m_Limits.SwingSpan2, m_Limits.TwistSpan);
        m_Constraint = std::move(cone);
    }
    else
    {
        auto hinge = std::make_unique<btHingeConstraint>(*body->m_Body, *connected->m_Body, frameA, frameB);
        hinge->setLimit(m_Limits.Low, m_Limits.High);
        m_Constraint = std::move(hinge);
    }
    return *m_Constraint;
}
} // namespace Engine
