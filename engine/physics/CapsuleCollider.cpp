/*
 * Reduces radius, full height, axis and scale to the two numbers Bullet wants: a radius and the
 * length of the cylinder between the caps. BuildShape and Volume both get them from Dimensions, so
 * the volume describes the shape that is built. The setters store their value and let the base
 * class report the change.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Assert.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{
namespace
{

[[maybe_unused]] bool IsValidLength(float i_Value)
{
    return std::isfinite(i_Value) && i_Value >= 0.0f;
}
} // namespace

CapsuleCollider::CapsuleCollider(float i_Radius, float i_Height, eAxis i_Direction, Vector3 i_Center)
    : Collider(i_Center), m_Radius(i_Radius), m_Height(i_Height), m_Direction(i_Direction)
{
    KS_ASSERT(IsValidLength(i_Radius) && IsValidLength(i_Height),
              "a capsule's radius and height are finite and not negative");
}

void CapsuleCollider::SetRadius(float i_Radius)
{
    KS_ASSERT(IsValidLength(i_Radius), "a capsule's radius is finite and not negative");
    m_Radius = i_Radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float i_Height)
{
    KS_ASSERT(IsValidLength(i_Height), "a capsule's height is finite and not negative");
    m_Height = i_Height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(eAxis i_Direction)
{
    m_Direction = i_Direction;
    ShapeChanged();
}

void CapsuleCollider::Dimensions(Vector3 i_Scale, float& o_Radius, float& o_Cylinder) const
{
    const Vector3 s = glm::abs(i_Scale);
    const int axis = static_cast<int>(m_Direction);
    const float along = s[axis];
    // The caps stay round, so the larger of the two scales across the axis counts. For axis Y
    // these are s[2] and s[0].
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    o_Radius = std::max(m_Radius * across, k_MinShapeRadius);
    // Along Y, radius 0.5 and height 2 at scale (1, 3, 2) give radius 1 and cylinder 6 - 2 = 4.
    // With height 0.5 the result would be 1.5 - 2, which is cut to 0: a sphere.
    o_Cylinder = std::max(m_Height * along - 2.0f * o_Radius, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 i_Scale) const
{
    float radius = 0.0f;
    float cylinder = 0.0f;
    Dimensions(i_Scale, radius, cylinder);
    switch (m_Direction)
    {
    case eAxis::X:
        return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    case eAxis::Z:
        return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    case eAxis::Y:
        // btCapsuleShape itself runs along Y.
        break;
    }
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

float CapsuleCollider::Volume(Vector3 i_Scale) const
{
    float r = 0.0f;
    float cylinder = 0.0f;
    Dimensions(i_Scale, r, cylinder);
    const float pi = std::numbers::pi_v<float>;
    return pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
}
} // namespace Engine
