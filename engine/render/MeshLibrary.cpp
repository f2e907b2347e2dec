/*
 * Keeps the built-in meshes in a map keyed by each mesh's own name, filled when Default first
 * runs. Find returns plain pointers to meshes the library owns.
 */
#include "engine/render/MeshLibrary.h"

namespace Engine
{
namespace
{
Mesh Named(Mesh i_Mesh, const char* i_Name)
{
    i_Mesh.Name = i_Name;
    return i_Mesh;
}
} // namespace

MeshLibrary& MeshLibrary::Default()
{
    static MeshLibrary library;
    return library;
}

MeshLibrary::MeshLibrary()
{
    Add(MeshBuilder::Cube());
    Add(MeshBuilder::Sphere());
    Add(MeshBuilder::Hemisphere());
    Add(MeshBuilder::Capsule());
    Add(MeshBuilder::Cylinder());
    Add(MeshBuilder::Limb());
    Add(MeshBuilder::Plane());
    Add(MeshBuilder::Ring());
    Add(MeshBuilder::Cross());
    // Fine enough for the waves to roll across a wide sheet.
    Add(Named(MeshBuilder::Plane(96), "Water"));
}

const Mesh* MeshLibrary::Find(std::string_view i_Name) const
{
    const auto it = m_Meshes.find(i_Name);
    return it == m_Meshes.end() ? nullptr : it->second.get();
}

const Mesh& MeshLibrary::Add(Mesh i_Mesh)
{
    // The key is read before i_Mesh is moved from. An occupied slot is emptied into m_Replaced
    // first, because assigning over it would destroy the old mesh.
    auto& slot = m_Meshes[i_Mesh.Name];
    if (slot)
        m_Replaced.push_back(std::move(slot));
    slot = std::make_unique<Mesh>(std::move(i_Mesh));
    return *slot;
}
} // namespace Engine
