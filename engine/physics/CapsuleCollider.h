#pragma once

#include "engine/physics/Collider.h"

namespace Engine
{
// A capsule around Center along Direction. Height is the full length, caps included; a height
// below twice the radius gives a sphere.
class CapsuleCollider : public Collider
{
public:
    explicit CapsuleCollider(float i_Radius = 0.5f, float i_Height = 2.0f, eAxis i_Direction = eAxis::Y,
                             Vector3 i_Center = Vector3(0.0f));

    float Radius() const { return m_Radius; }
    void SetRadius(float i_Radius);
    float Height() const { return m_Height; }
    void SetHeight(float i_Height);
    eAxis Direction() const { return m_Direction; }
    void SetDirection(eAxis i_Direction);

private:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 i_Scale) const override;
    float Volume(Vector3 i_Scale) const override;
    // Scaled radius and cylinder length.
    void Dimensions(Vector3 i_Scale, float& o_Radius, float& o_Cylinder) const;

    float m_Radius;
    float m_Height;
    eAxis m_Direction;
};
} // namespace Engine
