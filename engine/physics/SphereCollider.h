#pragma once

#include "engine/physics/Collider.h"

namespace Engine
{
// A sphere around Center; scaled by the largest axis of the object's scale.
class SphereCollider : public Collider
{
public:
    explicit SphereCollider(float i_Radius = 0.5f, Vector3 i_Center = Vector3(0.0f));

    float Radius() const { return m_Radius; }
    void SetRadius(float i_Radius);

private:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 i_Scale) const override;
    float Volume(Vector3 i_Scale) const override;

    float m_Radius;
};
} // namespace Engine
