#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

#include <vector>

namespace Engine
{
class Material;

// What draws a rigid part of the arena, as data: its material slots in draw order (shared
// materials, so recolouring one recolours every part that wears it). The mesh is the MeshFilter's
// on the same object.
class MeshRenderer : public Component
{
public:
    std::vector<Material*> Materials;

    Material* SharedMaterial() const { return Materials.empty() ? nullptr : Materials.front(); }
    // Puts i_Material in the first slot, making one when there is none.
    void SetSharedMaterial(Material* i_Material)
    {
        if (Materials.empty())
            Materials.push_back(i_Material);
        else
            Materials.front() = i_Material;
    }
    ~MeshRenderer() override { RenderRegistry::Default().MeshRenderers.Remove(m_RegistrySlot); }

protected:
    void OnEnable() override { RenderRegistry::Default().MeshRenderers.Add(*this, m_RegistrySlot); }
    void OnDisable() override { RenderRegistry::Default().MeshRenderers.Remove(m_RegistrySlot); }

private:
    int m_RegistrySlot = -1;
};
} // namespace Engine
