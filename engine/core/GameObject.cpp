/*
 * Keeps parent pointers, child lists, scene roots and transform links in agreement as objects are
 * moved, switched or destroyed. Whether an object is active is worked out by walking up its
 * parents, not stored, so SetActive and SetParent read it before and after their change and notify
 * the scene manager only when it differs. Each such change also bumps the shared tree counter.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <algorithm>

namespace Engine
{
GameObject::GameObject(Scene& i_Scene, std::string i_Name)
    : m_Scene(&i_Scene), m_Transform(*this), m_Name(std::move(i_Name))
{
}

GameObject::~GameObject()
{
    // Normally the object has left the hierarchy already (SceneManager::DestroyTree); a scene torn
    // down whole frees its objects in any order, so both sides let go of this one here.
    ++s_TreeChanges;
    if (m_Parent)
        std::erase(m_Parent->m_Children, this);
    m_Transform.Unlink();
    // Children that outlive this object would keep dangling pointers to it; they become parentless
    // here but are not added to the scene's roots.
    for (GameObject* child : m_Children)
    {
        child->m_Parent = nullptr;
        child->m_Transform.m_InFreshList = false;
        child->m_Transform.m_NextFresh = nullptr;
        child->m_Transform.m_Parent = nullptr;
    }
}

SceneManager& GameObject::GetSceneManager() const
{
    return m_Scene->Manager();
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* o = this; o; o = o->m_Parent)
        if (!o->m_ActiveSelf)
            return false;
    return true;
}

bool GameObject::IsBeingDestroyed() const
{
    for (const GameObject* o = this; o; o = o->m_Parent)
        if (o->m_PendingDestroy)
            return true;
    return false;
}

void GameObject::SetActive(bool i_Active)
{
    if (m_ActiveSelf == i_Active)
        return;
    // Under an inactive parent both readings are false, so flipping this flag notifies nobody.
    const bool wasActive = ActiveInHierarchy();
    m_ActiveSelf = i_Active;
    ++s_TreeChanges;
    const bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive)
        GetSceneManager().OnHierarchyDeactivated(*this);
    else if (!wasActive && isActive)
        GetSceneManager().OnHierarchyActivated(*this);
}

namespace
{
// Hands ownership of the object and its whole subtree from one scene to the other, leaving the
// parent and child links as they are.
void MoveToScene(GameObject& i_Object, Scene& i_From, Scene& i_To, auto&& i_Release, auto&& i_Adopt)
{
    i_Adopt(i_To, i_Release(i_From, i_Object));
    for (GameObject* child : i_Object.Children())
        MoveToScene(*child, i_From, i_To, i_Release, i_Adopt);
}
} // namespace

void GameObject::SetParent(GameObject* i_Parent, bool i_WorldPositionStays)
{
    if (i_Parent == m_Parent)
        return;
    // The walk starts at the new parent itself, so parenting an object to itself is caught too.
    for (const GameObject* p = i_Parent; p; p = p->m_Parent)
        KS_ASSERT(p != this, "an object cannot become its own descendant");

    // Read before any link changes, because afterwards the world pose would be derived from the
    // new parent.
    const Vector3 worldPosition = m_Transform.Position();
    const Quaternion worldRotation = m_Transform.Rotation();
    const bool wasActive = ActiveInHierarchy();

    if (m_Parent)
        std::erase(m_Parent->m_Children, this);
    else
        m_Scene->RemoveRoot(*this);

    // Runs after the object has left its old scene's root list, while m_Scene still names that
    // scene. A null parent never changes the scene: the object becomes a root where it is.
    if (i_Parent && &i_Parent->GetScene() != m_Scene)
    {
        Scene& from = *m_Scene;
        MoveToScene(
            *this, from, i_Parent->GetScene(), [](Scene& s, GameObject& o) { return s.Release(o); },
            [](Scene& s, std::unique_ptr<GameObject> o) { s.Adopt(std::move(o)); });
    }

    m_Parent = i_Parent;
    ++s_TreeChanges;
    if (m_Parent)
        m_Parent->m_Children.push_back(this);
    else
        m_Scene->AddRoot(*this);
    m_Transform.LinkUnder(m_Parent ? &m_Parent->m_Transform : nullptr);
    m_Transform.MarkSubtreeStale();

    if (i_WorldPositionStays)
    {
        m_Transform.SetPosition(worldPosition);
        m_Transform.SetRotation(worldRotation);
    }

    const bool isActive = ActiveInHierarchy();
    if (wasActive && !isActive)
        GetSceneManager().OnHierarchyDeactivated(*this);
    else if (!wasActive && isActive)
        GetSceneManager().OnHierarchyActivated(*this);
}

// A child's whole subtree is searched before its next sibling, so a deeper match under the first
// child wins over a direct second child of the same name.
GameObject* GameObject::FindDescendant(std::string_view i_Name) const
{
    for (GameObject* child : m_Children)
    {
        if (child->m_Name == i_Name)
            return child;
        if (GameObject* found = child->FindDescendant(i_Name))
            return found;
    }
    return nullptr;
}

std::string GameObject::Path() const
{
    return m_Parent ? m_Parent->Path() + "/" + m_Name : m_Name;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> i_Component)
{
    Component& c = *i_Component;
    // The back pointer is set before the manager is told, since hooks run from there may already
    // ask for the object.
    c.m_GameObject = this;
    m_Components.push_back(std::move(i_Component));
    GetSceneManager().OnComponentAdded(c);
    return c;
}
} // namespace Engine
