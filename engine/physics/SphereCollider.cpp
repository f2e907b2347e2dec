/*
 * Builds the Bullet sphere and its volume from one shared scaled radius, so a body of several
 * colliders weighs each sphere at the size that collides.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Assert.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

float ScaledRadius(float i_Radius, Vector3 i_Scale)
{
    const Vector3 s = glm::abs(i_Scale);
    // Mirrored axes count by size: radius 0.5 at scale (1, -3, 2) gives 0.5 * 3 = 1.5 before the
    // floor, which catches a zero radius or scale.
    return std::max(i_Radius * std::max({s.x, s.y, s.z}), k_MinShapeRadius);
}
} // namespace

SphereCollider::SphereCollider(float i_Radius, Vector3 i_Center) : Collider(i_Center), m_Radius(i_Radius)
{
    KS_ASSERT(std::isfinite(i_Radius) && i_Radius >= 0.0f, "a sphere's radius is finite and not negative");
}

void SphereCollider::SetRadius(float i_Radius)
{
    KS_ASSERT(std::isfinite(i_Radius) && i_Radius >= 0.0f, "a sphere's radius is finite and not negative");
    m_Radius = i_Radius;
    // Called after the store, since rebuilding the shape reads m_Radius.
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 i_Scale) const
{
    return std::make_unique<btSphereShape>(ScaledRadius(m_Radius, i_Scale));
}

float SphereCollider::Volume(Vector3 i_Scale) const
{
    const float r = ScaledRadius(m_Radius, i_Scale);
    return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}
} // namespace Engine
