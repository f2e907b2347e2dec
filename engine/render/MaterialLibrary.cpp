/*
 * Owns the materials in a map sorted by name and hands out plain references and pointers, which
 * stay valid until Clear or the library's end.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/core/Assert.h"

namespace Engine
{
MaterialLibrary& MaterialLibrary::Default()
{
    static MaterialLibrary library;
    return library;
}

Material& MaterialLibrary::Create(std::string i_Name)
{
    KS_CHECK(!Find(i_Name),
             "material names are unique: the new material would be dropped and its reference dangle");
    // The name is copied here because the map key takes the original by move below.
    auto material = std::make_unique<Material>(i_Name);
    // Refers to the heap object, which stays in place when its owning pointer moves into the map.
    Material& ref = *material;
    m_Materials.emplace(std::move(i_Name), std::move(material));
    return ref;
}

Material* MaterialLibrary::Find(std::string_view i_Name) const
{
    auto it = m_Materials.find(i_Name);
    return it == m_Materials.end() ? nullptr : it->second.get();
}

std::vector<Material*> MaterialLibrary::All() const
{
    std::vector<Material*> out;
    out.reserve(m_Materials.size());
    for (const auto& [name, material] : m_Materials)
        out.push_back(material.get());
    return out;
}
} // namespace Engine
