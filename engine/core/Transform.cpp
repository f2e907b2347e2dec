/*
 * Composes world position, rotation and scale on demand from the parent's and keeps them until
 * something above changes. A read climbs to the nearest ancestor with current values, then
 * composes back down, each transform entering its parent's fresh list. A change runs the other
 * way, emptying those lists as it marks. Both rely on every current child being listed and on
 * nothing below a stale transform being current.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformWatch.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{
namespace
{
// 1 / s per axis, 0 where the scale has collapsed (nothing can be solved through it).
Vector3 InverseScale(Vector3 i_Scale)
{
    const auto inverse = [](float i_S) { return i_S != 0.0f ? 1.0f / i_S : 0.0f; };
    return {inverse(i_Scale.x), inverse(i_Scale.y), inverse(i_Scale.z)};
}
} // namespace

Transform::~Transform()
{
    // Whatever still watches lets go, rather than hold a transform that is gone. The hierarchy
    // links are undone by GameObject before this runs.
    while (m_Watches)
        m_Watches->Stop();
}

Transform* Transform::Parent() const
{
    return m_Parent;
}

// Only the links change here; world values composed under the old parent stay until a mark drops
// them.
void Transform::LinkUnder(Transform* i_Parent)
{
    Unlink();
    m_Parent = i_Parent;
}

void Transform::Unlink()
{
    if (m_Parent && m_InFreshList)
    {
        // The list holds raw pointers, so a child left in it would still be visited by the old
        // parent's next mark.
        for (const Transform** link = &m_Parent->m_FirstFresh; *link; link = &(*link)->m_NextFresh)
            if (*link == this)
            {
                *link = m_NextFresh;
                break;
            }
        m_InFreshList = false;
        m_NextFresh = nullptr;
    }
    m_Parent = nullptr;
}

void Transform::NoteFreshChild(const Transform& i_Child) const
{
    // A child changed on its own goes stale but stays listed, so composing it again arrives here;
    // linking it twice would overwrite its m_NextFresh and corrupt the list.
    if (i_Child.m_InFreshList)
        return;
    i_Child.m_InFreshList = true;
    i_Child.m_NextFresh = m_FirstFresh;
    m_FirstFresh = &i_Child;
}

// MarkWorldStale calls this only while the values are current, so many writes between two reads
// walk the subtree once.
void Transform::MarkSubtreeStale() const
{
    m_WorldStale = true;
    if (m_Watched)
        ListWatches();
    MarkChildrenStale();
}

void Transform::ListWatches() const
{
    for (TransformWatch* watch = m_Watches; watch; watch = watch->m_Next)
        watch->List();
}

void Transform::MarkChildrenStale() const
{
    // Below a stale transform everything is stale already, and a child not composed or set since
    // the last mark is still stale: only the fresh ones are visited.
    const Transform* child = m_FirstFresh;
    m_FirstFresh = nullptr;
    while (child)
    {
        const Transform* next = child->m_NextFresh;
        child->m_NextFresh = nullptr;
        child->m_InFreshList = false;
        child->MarkWorldStale();
        child = next;
    }
}

const Transform::World& Transform::CachedWorld() const
{
    if (!m_WorldStale)
        return m_World;
    if (const Transform* parent = Parent())
    {
        const World& above = parent->CachedWorld();
        parent->NoteFreshChild(*this);
        m_World = Compose(above, m_LocalPosition, m_LocalRotation, m_LocalScale);
    }
    else
    {
        m_World = {m_LocalPosition, m_LocalRotation, m_LocalScale};
    }
    m_WorldStale = false;
    ++m_WorldStamp;
    return m_World;
}

bool Transform::SetWorldPose(Vector3 i_Position, Quaternion i_Rotation)
{
    if (const Transform* parent = Parent())
    {
        const World& above = parent->CachedWorld();
        const Vector3 scale = glm::abs(above.Scale);
        // A uniform parent scale of 0.001 gives 1e-9 and passes; 0.00001 gives 1e-15 and is
        // refused, as is a single zero axis.
        if (scale.x * scale.y * scale.z < 1e-12f)
            return false;
        parent->NoteFreshChild(*this);
        const Quaternion inverse = glm::inverse(above.Rotation);
        m_LocalPosition = InverseScale(above.Scale) * (inverse * (i_Position - above.Position));
        m_LocalRotation = inverse * i_Rotation;
        m_World.Scale = above.Scale * m_LocalScale;
    }
    else
    {
        m_LocalPosition = i_Position;
        m_LocalRotation = i_Rotation;
        m_World.Scale = m_LocalScale;
    }
    // Everything below composes anew; this one holds what it was given.
    if (m_Watched)
        ListWatches();
    MarkChildrenStale();
    m_World.Position = i_Position;
    m_World.Rotation = i_Rotation;
    m_WorldStale = false;
    ++m_WorldStamp;
    return true;
}

Vector3 Transform::Position() const
{
    return CachedWorld().Position;
}

void Transform::SetPosition(Vector3 i_WorldPosition)
{
    const Transform* parent = Parent();
    if (!parent)
    {
        SetLocalPosition(i_WorldPosition);
        return;
    }
    const World& above = parent->CachedWorld();
    // With the parent at x 10, scale 2 and no rotation, world x 14 becomes local (14 - 10) / 2 =
    // 2. An axis of zero parent scale gets local 0.
    SetLocalPosition(InverseScale(above.Scale) *
                     (glm::inverse(above.Rotation) * (i_WorldPosition - above.Position)));
}

Quaternion Transform::Rotation() const
{
    return CachedWorld().Rotation;
}

void Transform::SetRotation(Quaternion i_WorldRotation)
{
    const Transform* parent = Parent();
    // World is parent times local, so the parent's inverse must stand on the left.
    SetLocalRotation(parent ? glm::inverse(parent->CachedWorld().Rotation) * i_WorldRotation
                            : i_WorldRotation);
}

Vector3 Transform::LossyScale() const
{
    return CachedWorld().Scale;
}

glm::mat4 Transform::LocalMatrix() const
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_LocalPosition);
    m *= glm::mat4_cast(m_LocalRotation);
    return glm::scale(m, m_LocalScale);
}

// Built from the composed values, not by multiplying LocalMatrix up the chain, which would add
// shear for a rotated child under an unevenly scaled parent and disagree with TransformPoint.
glm::mat4 Transform::LocalToWorldMatrix() const
{
    const World& world = CachedWorld();
    glm::mat4 m = glm::translate(glm::mat4(1.0f), world.Position);
    m *= glm::mat4_cast(world.Rotation);
    return glm::scale(m, world.Scale);
}

Vector3 Transform::TransformPoint(Vector3 i_Local) const
{
    const World& world = CachedWorld();
    return world.Position + world.Rotation * (world.Scale * i_Local);
}

// Undoes TransformPoint in reverse: position, rotation, then scale. An axis of zero world scale
// answers 0, so its coordinate does not survive a round trip.
Vector3 Transform::InverseTransformPoint(Vector3 i_World) const
{
    const World& world = CachedWorld();
    return InverseScale(world.Scale) * (glm::inverse(world.Rotation) * (i_World - world.Position));
}
} // namespace Engine
