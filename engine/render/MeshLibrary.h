#pragma once

#include "engine/render/Mesh.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
// The meshes a MeshFilter or SkinnedMeshRenderer can name. Rigid shapes: "Cube", "Sphere",
// "Hemisphere", "Capsule", "Cylinder", "Limb", "Plane", "Water" (a finely divided plane), and the flat
// marks "Ring" and "Cross" (MeshBuilder's defaults). Unknown names
// fall back to nothing: the renderer skips the part and says so once.
class MeshLibrary
{
public:
    static MeshLibrary& Default();

    // Null for an unknown name.
    const Mesh* Find(std::string_view i_Name) const;
    // Adds or replaces a mesh; pointers to a replaced one stay valid until the library dies.
    const Mesh& Add(Mesh i_Mesh);

private:
    MeshLibrary();
    std::map<std::string, std::unique_ptr<Mesh>, std::less<>> m_Meshes;
    std::vector<std::unique_ptr<Mesh>> m_Replaced;
};
} // namespace Engine
