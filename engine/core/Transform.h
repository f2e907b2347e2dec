#pragma once

#include "engine/core/MathTypes.h"

#include <glm/mat4x4.hpp>

namespace Engine
{
class GameObject;

// Position, rotation and scale of one object relative to its parent. The hierarchy itself lives
// in GameObject; world values are composed on demand from the parents.
class Transform
{
public:
    explicit Transform(GameObject& i_Owner) : m_Owner(&i_Owner) {}

    GameObject& GetGameObject() const { return *m_Owner; }
    Transform* Parent() const;
    // Keeps the world pose when i_WorldPositionStays is true, otherwise the local values.
    void SetParent(Transform* i_Parent, bool i_WorldPositionStays = true);

    Vector3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 i_Position) { m_LocalPosition = i_Position; }
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion i_Rotation) { m_LocalRotation = i_Rotation; }
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 i_Scale) { m_LocalScale = i_Scale; }

    Vector3 Position() const;
    void SetPosition(Vector3 i_WorldPosition);
    Quaternion Rotation() const;
    void SetRotation(Quaternion i_WorldRotation);
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
    Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }
    Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 i_Local) const;
    Vector3 InverseTransformPoint(Vector3 i_World) const;

private:
    GameObject* m_Owner;
    Vector3 m_LocalPosition{0.0f};
    Quaternion m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 m_LocalScale{1.0f};
};
} // namespace Engine
