#pragma once

#include <functional>
#include <map>
#include <string>

namespace Engine
{
class GameObject;

// A named factory that fills a fresh root object with its components and children: what an
// authored prefab is elsewhere. Empty when it has no builder.
struct ObjectTemplate
{
    std::string Name;
    std::function<void(GameObject& i_Root)> Build;

    explicit operator bool() const { return static_cast<bool>(Build); }
};

class TemplateRegistry
{
public:
    void Register(ObjectTemplate i_Template) { m_Templates[i_Template.Name] = std::move(i_Template); }
    // Null for an unknown name.
    const ObjectTemplate* Find(const std::string& i_Name) const
    {
        auto it = m_Templates.find(i_Name);
        return it == m_Templates.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, ObjectTemplate> m_Templates;
};
} // namespace Engine
