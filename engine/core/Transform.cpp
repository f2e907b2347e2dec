#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Engine
{
Transform* Transform::Parent() const
{
    GameObject* parent = m_Owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* i_Parent, bool i_WorldPositionStays)
{
    m_Owner->SetParent(i_Parent ? &i_Parent->GetGameObject() : nullptr, i_WorldPositionStays);
}

Vector3 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(m_LocalPosition) : m_LocalPosition;
}

void Transform::SetPosition(Vector3 i_WorldPosition)
{
    const Transform* parent = Parent();
    m_LocalPosition = parent ? parent->InverseTransformPoint(i_WorldPosition) : i_WorldPosition;
}

Quaternion Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * m_LocalRotation : m_LocalRotation;
}

void Transform::SetRotation(Quaternion i_WorldRotation)
{
    const Transform* parent = Parent();
    m_LocalRotation = parent ? glm::inverse(parent->Rotation()) * i_WorldRotation : i_WorldRotation;
}

Vector3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * m_LocalScale : m_LocalScale;
}

glm::mat4 Transform::LocalMatrix() const
{
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_LocalPosition);
    m *= glm::mat4_cast(m_LocalRotation);
    return glm::scale(m, m_LocalScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const
{
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::TransformPoint(Vector3 i_Local) const
{
    return Vector3(LocalToWorldMatrix() * Vector4(i_Local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(Vector3 i_World) const
{
    return Vector3(glm::inverse(LocalToWorldMatrix()) * Vector4(i_World, 1.0f));
}
} // namespace Engine
