#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/render/RenderRegistry.h"

#include <string>
#include <vector>

namespace Engine
{
class Material;
class Transform;

// An axis-aligned box in world space.
struct Bounds
{
    Vector3 Center{0.0f};
    Vector3 Extents{0.0f};
};

// What draws a part of a skinned character, as data: the mesh it deforms, its material slots
// (shared materials, so a theme or a death recolours every user at once) and the bones that move
// it. The game swaps materials and reads the bounds.
class SkinnedMeshRenderer : public Component
{
public:
    // Name of the built-in mesh this part deforms ("Body", "Head", ...).
    std::string Mesh;
    // Material slots in draw order.
    std::vector<Material*> Materials;
    // The skeleton that deforms the mesh; the root bone carries the bounds.
    std::vector<Transform*> Bones;
    Transform* RootBone = nullptr;
    // The box around the mesh at rest, in the root bone's space (the object's space without one).
    Bounds LocalBounds;

    // The current box in world space: it moves with the root bone, so a ragdoll lying on the
    // ground carries it along.
    Bounds WorldBounds() const;
    ~SkinnedMeshRenderer() override { RenderRegistry::Default().SkinnedMeshRenderers.Remove(m_RegistrySlot); }

protected:
    void OnEnable() override { RenderRegistry::Default().SkinnedMeshRenderers.Add(*this, m_RegistrySlot); }
    void OnDisable() override { RenderRegistry::Default().SkinnedMeshRenderers.Remove(m_RegistrySlot); }

private:
    int m_RegistrySlot = -1;
};
} // namespace Engine
