#pragma once

// Internal to engine/physics: conversions between our math types and Bullet's, and the pose
// helpers the world and the ragdoll share. Never included from a public header.

#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <cmath>

namespace Engine::PhysicsMath
{
// What a Bullet object's user index says its user pointer is.
inline constexpr int k_ColliderTag = 1;
inline constexpr int k_BodyTag = 2;

inline btVector3 ToBt(Vector3 i_V)
{
    return btVector3(i_V.x, i_V.y, i_V.z);
}
inline btQuaternion ToBt(Quaternion i_Q)
{
    return btQuaternion(i_Q.x, i_Q.y, i_Q.z, i_Q.w);
}
inline Vector3 FromBt(const btVector3& i_V)
{
    return Vector3(i_V.x(), i_V.y(), i_V.z());
}
inline Quaternion FromBt(const btQuaternion& i_Q)
{
    return Quaternion(i_Q.w(), i_Q.x(), i_Q.y(), i_Q.z());
}
inline btTransform MakeTransform(Vector3 i_Position, Quaternion i_Rotation)
{
    return btTransform(ToBt(i_Rotation), ToBt(i_Position));
}

// A rigid pose, scale left out.
struct Pose
{
    Vector3 Position{0.0f};
    Quaternion Rotation = k_QuaternionIdentity;
};

// A transform's world pose.
inline Pose WorldPose(const Transform& i_Transform)
{
    return {i_Transform.Position(), i_Transform.Rotation()};
}

// True when two poses differ by more than the round-off of composing a hierarchy, so a value read
// back from a child transform does not look like a move.
inline bool PoseMoved(const Pose& i_A, const Pose& i_B)
{
    const Vector3 d = i_A.Position - i_B.Position;
    const float scale =
        1.0f + std::fabs(i_A.Position.x) + std::fabs(i_A.Position.y) + std::fabs(i_A.Position.z);
    const float tolerance = 2e-6f * scale;
    if (std::fabs(d.x) > tolerance || std::fabs(d.y) > tolerance || std::fabs(d.z) > tolerance)
        return true;
    // q and -q are the same rotation.
    const Quaternion& p = i_A.Rotation;
    const Quaternion q = glm::dot(p, i_B.Rotation) < 0.0f ? -i_B.Rotation : i_B.Rotation;
    constexpr float k_RotationTolerance = 2e-6f;
    return std::fabs(p.x - q.x) > k_RotationTolerance || std::fabs(p.y - q.y) > k_RotationTolerance ||
           std::fabs(p.z - q.z) > k_RotationTolerance || std::fabs(p.w - q.w) > k_RotationTolerance;
}

// Places a transform at a world pose. Under a parent whose scale has collapsed (a body shrinking
// to nothing) the local pose cannot be solved; the transform is then left where it is.
inline void SetWorldPose(Transform& io_Transform, const Pose& i_Pose)
{
    io_Transform.SetWorldPose(i_Pose.Position, i_Pose.Rotation);
}
} // namespace Engine::PhysicsMath
