#pragma once

#include "engine/render/Material.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
// The shared materials by name, alive as long as the library: renderers and colour themes keep
// plain pointers to them.
class MaterialLibrary
{
public:
    // The library of the running game.
    static MaterialLibrary& Default();

    // Names are unique; creating one twice is a set-up error.
    Material& Create(std::string i_Name);
    // Null for an unknown name.
    Material* Find(std::string_view i_Name) const;
    size_t Count() const { return m_Materials.size(); }
    // In name order.
    std::vector<Material*> All() const;
    // Drops every material; only for a set-up that starts over (tests, a reloaded configuration).
    void Clear() { m_Materials.clear(); }

private:
    std::map<std::string, std::unique_ptr<Material>, std::less<>> m_Materials;
};
} // namespace Engine
