#pragma once

#include "engine/core/Component.h"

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
};
} // namespace Engine
