#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class SceneManager;

// One loaded scene: it owns its objects. Objects are created, woken and destroyed through the
// scene manager's rules; see Component for when each hook runs.
class Scene
{
public:
    Scene(SceneManager& i_Manager, std::string i_Name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_Name; }
    SceneManager& Manager() const { return *m_Manager; }

    // Creates an active object under i_Parent (a root when null). Its components wake as they
    // are added unless the manager is assembling (see SceneManager::WakeSuspension).
    GameObject& CreateObject(std::string i_Name, GameObject* i_Parent = nullptr);

    const std::vector<GameObject*>& Roots() const { return m_Roots; }
    size_t ObjectCount() const { return m_Objects.size(); }
    // Depth-first over roots by exact name, inactive objects included.
    GameObject* Find(std::string_view i_Name) const;

private:
    friend class GameObject;
    friend class SceneManager;

    void AddRoot(GameObject& i_Object);
    void RemoveRoot(GameObject& i_Object);
    std::unique_ptr<GameObject> Release(GameObject& i_Object);
    void Adopt(std::unique_ptr<GameObject> i_Object);

    SceneManager* m_Manager;
    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Objects; // unordered; each object knows its slot
    std::vector<GameObject*> m_Roots;                    // in creation order
};
} // namespace Engine
