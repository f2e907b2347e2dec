/*
 * Turns full edge lengths and a scale into a Bullet box of half extents, and reports each size
 * change to the base class.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Assert.h"
#include "engine/physics/internal/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
constexpr float k_MinHalfExtent = 1e-4f;

[[maybe_unused]] bool IsValidSize(Vector3 i_Size)
{
    return std::isfinite(i_Size.x) && std::isfinite(i_Size.y) && std::isfinite(i_Size.z) &&
           i_Size.x >= 0.0f && i_Size.y >= 0.0f && i_Size.z >= 0.0f;
}
} // namespace

BoxCollider::BoxCollider(Vector3 i_Size, Vector3 i_Center) : Collider(i_Center), m_Size(i_Size)
{
    KS_ASSERT(IsValidSize(i_Size), "a box's size is finite and not negative");
}

void BoxCollider::SetSize(Vector3 i_Size)
{
    KS_ASSERT(IsValidSize(i_Size), "a box's size is finite and not negative");
    m_Size = i_Size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 i_Scale) const
{
    // Mirrored scales count by magnitude and a flat side is raised to the minimum: size (2, 0, 4)
    // at scale (-1, 1, 1) gives half extents (1, 0.0001, 2).
    const Vector3 half = glm::max(0.5f * m_Size * glm::abs(i_Scale), Vector3(k_MinHalfExtent));
    auto shape = std::make_unique<btBoxShape>(PhysicsMath::ToBt(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner margin to keep its size.
    const float smallest = std::min({half.x, half.y, half.z});
    // Half extents (1, 0.02, 1) allow a margin of at most 0.005.
    shape->setMargin(std::min(shape->getMargin(), 0.25f * smallest));
    return shape;
}

float BoxCollider::Volume(Vector3 i_Scale) const
{
    // No minimum applies here, so a flat box has volume 0.
    const Vector3 size = m_Size * glm::abs(i_Scale);
    return size.x * size.y * size.z;
}
} // namespace Engine
