#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{
class Component;
class Scene;
class SceneManager;

// A node of a scene: a name, a transform, children and components. Owned by its scene; refer to
// it through Handle<GameObject> when the reference may outlive it.
class GameObject : public Object
{
public:
    GameObject(Scene& i_Scene, std::string i_Name);
    ~GameObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string i_Name) { m_Name = std::move(i_Name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string i_Tag) { m_Tag = std::move(i_Tag); }
    int Layer() const { return m_Layer; }
    void SetLayer(int i_Layer)
    {
        if (i_Layer == m_Layer)
            return;
        m_Layer = i_Layer;
        ++s_LayerChanges;
    }
    // Moves on whenever any object's layer changes, so whoever keeps layers in step (the physics
    // world) looks at them only then.
    static uint64_t LayerChanges() { return s_LayerChanges; }
    // Grows whenever any object is switched on or off, moved to another parent or marked for
    // destruction: a list of objects whose standing was read at one count still stands while the
    // count is the same, with no walk up their hierarchies.
    static uint64_t TreeChanges() { return s_TreeChanges; }

    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene& GetScene() const { return *m_Scene; }
    SceneManager& GetSceneManager() const;

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool i_Active);
    bool IsBeingDestroyed() const;
    // This object itself, not an ancestor, is marked for destruction.
    bool IsMarkedForDestruction() const { return m_PendingDestroy; }

    GameObject* Parent() const { return m_Parent; }
    void SetParent(GameObject* i_Parent, bool i_WorldPositionStays = true);
    const std::vector<GameObject*>& Children() const { return m_Children; }
    // Depth-first search of the descendants by exact name; inactive ones included.
    GameObject* FindDescendant(std::string_view i_Name) const;
    // "A/B/C" path of names from the scene root, for error messages.
    std::string Path() const;

    template <typename T, typename... Args> T& AddComponent(Args&&... i_Args);
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool i_IncludeInactive = false) const;
    // The T on the descendant named i_Name (FindDescendant); null if either is missing.
    template <typename T> T* FindDescendantComponent(std::string_view i_Name) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& o_Out, bool i_IncludeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    friend class Scene;
    friend class SceneManager;

    Component& AttachComponent(std::unique_ptr<Component> i_Component);

    static inline uint64_t s_LayerChanges = 0;
    static inline uint64_t s_TreeChanges = 0;

    // What hierarchy walks read first; then the transform on a cache line of its own, as a crowd
    // of bones is written every frame; the names and lists last.
    Scene* m_Scene;
    GameObject* m_Parent = nullptr;
    size_t m_SceneSlot = 0;
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_PendingDestroy = false;
    alignas(64) Transform m_Transform;
    std::string m_Name;
    std::string m_Tag;
    std::vector<GameObject*> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
};

template <typename T, typename... Args> T& GameObject::AddComponent(Args&&... i_Args)
{
    return static_cast<T&>(AttachComponent(std::make_unique<T>(std::forward<Args>(i_Args)...)));
}

template <typename T> T* GameObject::GetComponent() const
{
    for (const auto& c : m_Components)
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    return nullptr;
}

template <typename T> T* GameObject::FindDescendantComponent(std::string_view i_Name) const
{
    const GameObject* found = FindDescendant(i_Name);
    return found ? found->GetComponent<T>() : nullptr;
}

template <typename T> T* GameObject::GetComponentInChildren(bool i_IncludeInactive) const
{
    if (!i_IncludeInactive && !ActiveInHierarchy())
        return nullptr;
    if (T* own = GetComponent<T>())
        return own;
    for (const GameObject* child : m_Children)
        if (i_IncludeInactive || child->m_ActiveSelf)
            if (T* found = child->GetComponentInChildren<T>(i_IncludeInactive))
                return found;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& o_Out, bool i_IncludeInactive) const
{
    if (!i_IncludeInactive && !ActiveInHierarchy())
        return;
    for (const auto& c : m_Components)
        if (auto* t = dynamic_cast<T*>(c.get()))
            o_Out.push_back(t);
    for (const GameObject* child : m_Children)
        if (i_IncludeInactive || child->m_ActiveSelf)
            child->GetComponentsInChildren<T>(o_Out, i_IncludeInactive);
}
} // namespace Engine
