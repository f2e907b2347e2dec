#include "engine/core/Scene.h"

#include "engine/core/Assert.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace Engine
{
Scene::Scene(SceneManager& i_Manager, std::string i_Name) : m_Manager(&i_Manager), m_Name(std::move(i_Name))
{
}

Scene::~Scene()
{
    // Children before parents is not needed here: nothing runs, the objects just go.
    m_Roots.clear();
    m_Objects.clear();
}

GameObject& Scene::CreateObject(std::string i_Name, GameObject* i_Parent)
{
    KS_CHECK(!i_Parent || &i_Parent->GetScene() == this,
             "a child lives in its parent's scene: the other scene would free it under its parent");
    auto object = std::make_unique<GameObject>(*this, std::move(i_Name));
    GameObject& ref = *object;
    Adopt(std::move(object));
    if (i_Parent)
    {
        ref.m_Parent = i_Parent;
        ++GameObject::s_TreeChanges;
        i_Parent->m_Children.push_back(&ref);
        ref.m_Transform.LinkUnder(&i_Parent->m_Transform);
        ref.GetTransform().MarkSubtreeStale();
    }
    else
    {
        AddRoot(ref);
    }
    return ref;
}

GameObject* Scene::Find(std::string_view i_Name) const
{
    for (GameObject* root : m_Roots)
    {
        if (root->Name() == i_Name)
            return root;
        if (GameObject* found = root->FindDescendant(i_Name))
            return found;
    }
    return nullptr;
}

void Scene::AddRoot(GameObject& i_Object)
{
    m_Roots.push_back(&i_Object);
}

void Scene::RemoveRoot(GameObject& i_Object)
{
    std::erase(m_Roots, &i_Object);
}

std::unique_ptr<GameObject> Scene::Release(GameObject& i_Object)
{
    const size_t slot = i_Object.m_SceneSlot;
    KS_CHECK(slot < m_Objects.size() && m_Objects[slot].get() == &i_Object,
             "an object is released from the scene slot that holds it");
    std::unique_ptr<GameObject> out = std::move(m_Objects[slot]);
    if (slot + 1 != m_Objects.size())
    {
        m_Objects[slot] = std::move(m_Objects.back());
        m_Objects[slot]->m_SceneSlot = slot;
    }
    m_Objects.pop_back();
    return out;
}

void Scene::Adopt(std::unique_ptr<GameObject> i_Object)
{
    i_Object->m_Scene = this;
    i_Object->m_SceneSlot = m_Objects.size();
    m_Objects.push_back(std::move(i_Object));
}
} // namespace Engine
