#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

#include <memory>

class btTypedConstraint;

namespace Engine
{
class BodyMembership;
class PhysicsWorld;
class Rigidbody;

// A limited joint between two rigid bodies, simulated while it is added to a world and both bodies
// are in it (a body that leaves takes the joint out with it; one that is destroyed ends it). The
// ragdoll joins its limbs with these. Frames are given in each body's object space; bodies joined
// by a joint never collide with each other.
class Joint
{
public:
    enum class eType
    {
        // Twist about the frame's X axis within +-TwistSpan, swing of X within a cone of
        // SwingSpan1 / SwingSpan2 (radians).
        ConeTwist,
        // Rotation about the frame's Z axis only, between Low and High (radians).
        Hinge,
    };
    struct Limits
    {
        float SwingSpan1 = 0.0f;
        float SwingSpan2 = 0.0f;
        float TwistSpan = 0.0f;
        float Low = 0.0f;
        float High = 0.0f;
    };
    struct Frame
    {
        Vector3 Position{0.0f};
        Quaternion Rotation = k_QuaternionIdentity;
    };

    Joint(eType i_Type, Rigidbody& i_Body, const Frame& i_BodyFrame, Rigidbody& i_Connected,
          const Frame& i_ConnectedFrame, const Limits& i_Limits);
    ~Joint();
    Joint(const Joint&) = delete;
    Joint& operator=(const Joint&) = delete;

    // Null once that body is destroyed.
    Rigidbody* Body() const { return m_Body.Get(); }
    Rigidbody* ConnectedBody() const { return m_Connected.Get(); }
    bool IsSimulated() const { return m_InSimulation; }

    void AddTo(PhysicsWorld& i_World);
    void Remove();

    // The angle of a hinge from its rest pose, radians; 0 for other joints or out of the world.
    float HingeAngle() const;

private:
    friend class BodyMembership;

    // The constraint for the bodies' current centres of mass.
    btTypedConstraint& Constraint();
    // Whether the constraint built last still fits the bodies' centres of mass.
    bool Fits() const;

    eType m_Type;
    Handle<Rigidbody> m_Body;
    Handle<Rigidbody> m_Connected;
    Frame m_BodyFrame;
    Frame m_ConnectedFrame;
    Limits m_Limits;
    PhysicsWorld* m_World = nullptr;
    size_t m_WorldIndex = 0; // in the world's list while added
    bool m_InSimulation = false;
    // The constraint is in the Bullet world, enabled only while simulated: parking a body keeps it.
    bool m_InBullet = false;
    std::unique_ptr<btTypedConstraint> m_Constraint;
    Vector3 m_BuiltCenterA{0.0f};
    Vector3 m_BuiltCenterB{0.0f};
};
} // namespace Engine
