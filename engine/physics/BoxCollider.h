#pragma once

#include "engine/physics/Collider.h"

namespace Engine
{
// A box of Size (full edge lengths) around Center, aligned with the object.
class BoxCollider : public Collider
{
public:
    explicit BoxCollider(Vector3 i_Size = Vector3(1.0f), Vector3 i_Center = Vector3(0.0f));

    Vector3 Size() const { return m_Size; }
    void SetSize(Vector3 i_Size);

private:
    std::unique_ptr<btCollisionShape> BuildShape(Vector3 i_Scale) const override;
    float Volume(Vector3 i_Scale) const override;

    Vector3 m_Size;
};
} // namespace Engine
