#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Scene.h"
#include "engine/core/ScratchStack.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
// A scene being loaded in the background. Progress rises to 0.9 while loading; with activation
// held back it waits there until AllowSceneActivation is set, then the scene replaces the active
// one at the beginning of the next frame and progress becomes 1.
class AsyncSceneLoad
{
public:
    float Progress() const { return m_Progress; }
    bool IsDone() const { return m_Done; }
    bool AllowSceneActivation = true;

private:
    friend class SceneManager;
    std::string m_SceneName;
    int m_FramesToLoad = 1;
    int m_FramesLoaded = 0;
    float m_Progress = 0.0f;
    bool m_Done = false;
};

// The run-time world: the loaded scenes (the active one plus the one kept across scene changes),
// the per-phase schedule of components, deferred destruction, templates and scene builders.
class SceneManager
{
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The manager the running game uses (static accessors such as singleton lookups go through it).
    static SceneManager* Main() { return s_Main; }
    static void SetMain(SceneManager* i_Manager) { s_Main = i_Manager; }

    Scene& ActiveScene() { return *m_Active; }
    Scene& PersistentScene() { return *m_Persistent; }
    // Moves a root object (and its subtree) into the scene that survives scene changes.
    void KeepAcrossScenes(GameObject& i_Object);

    // Scenes by name, built by a registered function (the scene assembly of the program).
    using SceneBuilder = std::function<void(Scene&)>;
    void RegisterScene(const std::string& i_Name, SceneBuilder i_Builder);
    // Replaces the active scene now: the old one is destroyed, the new one built and woken.
    void LoadScene(const std::string& i_Name);
    AsyncSceneLoad& LoadSceneAsync(const std::string& i_Name, int i_FramesToLoad = 10);

    TemplateRegistry& Templates() { return m_Templates; }
    // Builds a template's tree under i_Parent (or as a root of the active scene), then wakes it.
    GameObject& Instantiate(const ObjectTemplate& i_Template, GameObject* i_Parent = nullptr);

    // While a suspension is alive, new components do not wake; when the last one ends, everything
    // created meanwhile wakes in execution order (Awake then OnEnable, one component at a time).
    class WakeSuspension
    {
    public:
        explicit WakeSuspension(SceneManager& i_Manager) : m_Manager(&i_Manager)
        {
            ++m_Manager->m_WakeSuspended;
        }
        ~WakeSuspension() { m_Manager->EndSuspension(); }
        WakeSuspension(const WakeSuspension&) = delete;
        WakeSuspension& operator=(const WakeSuspension&) = delete;

    private:
        SceneManager* m_Manager;
    };

    void Destroy(GameObject& i_Object);
    void Destroy(Component& i_Component);
    void DestroyImmediate(GameObject& i_Object);
    // A switched-off tree kept to be handed out again as if just made: its components start again
    // (Start before their first frame hook) and take their turns as components added now would.
    // Their state is their own to put back.
    void Recycle(GameObject& i_Root);

    // The frame's phases, in the order the frame loop calls them.
    void BeginFrame(); // pending scene activation, then Start of new components
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void EndFrame(); // deferred destruction
    void SendApplicationPause(bool i_Paused);

    template <typename T> T* FindObjectOfType(bool i_IncludeInactive = false) const;
    template <typename T>
    void FindObjectsOfType(std::vector<T*>& o_Out, bool i_IncludeInactive = false) const;
    size_t RunningComponentCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;

    // The schedule's bits of an entry whose component left it: every phase passes it by.
    static constexpr uint8_t k_RemovedFromRun = 0xff;
    static bool RunsBefore(const Component* a, const Component* b);
    // In RunsBefore's order.
    void SortInRunOrder(std::vector<Component*>& io_Components);
    // Two runs in that order, [0, i_Middle) and the rest, into one.
    void MergeInRunOrder(std::vector<Component*>& io_Components, size_t i_Middle);
    void OnComponentAdded(Component& i_Component);
    void OnHierarchyActivated(GameObject& i_Root);
    void OnHierarchyDeactivated(GameObject& i_Root);
    void OnComponentEnabledChanged(Component& i_Component);
    void OnExecutionOrderChanged(Component& i_Component);
    void OnSkippedPhasesChanged(Component& i_Component);
    void EndSuspension();
    void ActivateTree(GameObject& i_Root);
    // i_EligibleAt: a GameObject::TreeChanges() count at which every listed component's object
    // was switched on and not going; while the count holds, that is not asked again.
    void ActivateSorted(std::vector<Component*>& io_Components, uint64_t i_EligibleAt = UINT64_MAX);
    void TurnOn(Component& i_Component);
    void TurnOff(Component& i_Component);
    void FlushRunning();
    template <typename Fn> void RunPhase(int i_Phase, Fn&& i_Fn);
    void DestroyTree(GameObject& i_Object);
    void ActivatePendingScene();
    void UnloadScene(Scene& i_Scene);

    static inline SceneManager* s_Main = nullptr;

    std::unique_ptr<Scene> m_Persistent;
    std::unique_ptr<Scene> m_Active;
    std::map<std::string, SceneBuilder> m_SceneBuilders;
    std::unique_ptr<AsyncSceneLoad> m_PendingLoad;
    TemplateRegistry m_Templates;

    // Enabled components with a frame hook (or not yet known to have none), sorted; null where
    // removed. Colliders, bodies and the like drop out after their first frame. Beside each, the
    // phases it is passed by in (Component::SkippedPhases), so a phase skips the others without
    // reading them.
    std::vector<Component*> m_Running;
    std::vector<uint8_t> m_RunSkips;
    std::vector<Component*> m_RunningAdded;
    // A component's place in the run order packed into one number (the order above the
    // sequence), so a sort compares one word; when either does not fit, the sorts compare the
    // components themselves.
    struct RunKey
    {
        uint64_t Packed;
        Component* Target;
        bool operator<(const RunKey& i_Other) const { return Packed < i_Other.Packed; }
    };
    // False when some component's order or sequence does not fit a packed key.
    bool FillRunKeys(const std::vector<Component*>& i_Components);
    std::vector<RunKey> m_RunKeys; // scratch of the sorts
    bool m_RunningDirty = false;
    int m_PhaseDepth = 0;
    std::vector<Handle<Component>> m_ToStart;
    std::vector<Handle<GameObject>> m_PendingWake;
    std::vector<Handle<GameObject>> m_PendingDestroyObjects;
    std::vector<Handle<Component>> m_PendingDestroyComponents;
    int m_WakeSuspended = 0;
    uint64_t m_NextSequence = 1;

    // Work lists of activation, start and destruction, kept so that enabling, disabling and
    // destroying objects during play allocates nothing once they have grown.
    using ObjectList = ScratchStack<GameObject*>::Lease;
    using ComponentList = ScratchStack<Component*>::Lease;
    using ComponentHandles = ScratchStack<Handle<Component>>::Lease;
    using ObjectHandles = ScratchStack<Handle<GameObject>>::Lease;
    ScratchStack<GameObject*> m_ObjectScratch;
    ScratchStack<Component*> m_ComponentScratch;
    ScratchStack<Handle<Component>> m_HandleScratch;
    ScratchStack<Handle<GameObject>> m_ObjectHandleScratch;
};

template <typename T> T* SceneManager::FindObjectOfType(bool i_IncludeInactive) const
{
    for (const Scene* scene : {m_Active.get(), m_Persistent.get()})
        for (GameObject* root : scene->Roots())
            if (!root->IsBeingDestroyed())
                if (T* found = root->GetComponentInChildren<T>(i_IncludeInactive))
                    return found;
    return nullptr;
}

template <typename T>
void SceneManager::FindObjectsOfType(std::vector<T*>& o_Out, bool i_IncludeInactive) const
{
    for (const Scene* scene : {m_Active.get(), m_Persistent.get()})
        for (GameObject* root : scene->Roots())
            if (!root->IsBeingDestroyed())
                root->GetComponentsInChildren<T>(o_Out, i_IncludeInactive);
}
} // namespace Engine
