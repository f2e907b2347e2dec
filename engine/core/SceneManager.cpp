#include "engine/core/SceneManager.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Engine
{
namespace
{
void CollectSubtree(GameObject& i_Root, std::vector<GameObject*>& o_Objects)
{
    o_Objects.push_back(&i_Root);
    for (GameObject* child : i_Root.Children())
        CollectSubtree(*child, o_Objects);
}

// i_Root and what is switched on below it: below a switched-off child nothing is on, and nothing
// comes on with the root. A crowd's characters carry many switched-off parts. With
// i_SkipGoing, what is marked for destruction is left out with all below it.
void CollectSwitchedOn(GameObject& i_Root, std::vector<GameObject*>& o_Objects, bool i_SkipGoing)
{
    o_Objects.push_back(&i_Root);
    for (GameObject* child : i_Root.Children())
        if (child->ActiveSelf() && !(i_SkipGoing && child->IsMarkedForDestruction()))
            CollectSwitchedOn(*child, o_Objects, i_SkipGoing);
}
} // namespace

SceneManager::SceneManager()
    : m_Persistent(std::make_unique<Scene>(*this, "KeptAcrossScenes")),
      m_Active(std::make_unique<Scene>(*this, "Untitled"))
{
}

SceneManager::~SceneManager()
{
    if (s_Main == this)
        s_Main = nullptr;
    // Tear down as a scene change would, so OnDisable / OnDestroy run and listeners unsubscribe.
    UnloadScene(*m_Active);
    UnloadScene(*m_Persistent);
}

bool SceneManager::RunsBefore(const Component* a, const Component* b)
{
    if (a->m_ExecutionOrder != b->m_ExecutionOrder)
        return a->m_ExecutionOrder < b->m_ExecutionOrder;
    return a->m_Sequence < b->m_Sequence;
}

// A crowd's components come and go by the thousand at a level start: sorted by keys read once
// each, not by comparisons that read two components every time.
bool SceneManager::FillRunKeys(const std::vector<Component*>& i_Components)
{
    // Orders span a few hundred either side of zero and sequences grow by one per component made
    // or recycled: 16 and 48 bits hold both for any real run.
    constexpr int k_OrderBias = 1 << 15;
    constexpr uint64_t k_SequenceLimit = uint64_t(1) << 48;
    m_RunKeys.clear();
    for (Component* c : i_Components)
    {
        const int order = c->m_ExecutionOrder;
        if (order < -k_OrderBias || order >= k_OrderBias || c->m_Sequence >= k_SequenceLimit)
            return false;
        m_RunKeys.push_back({(static_cast<uint64_t>(order + k_OrderBias) << 48) | c->m_Sequence, c});
    }
    return true;
}

void SceneManager::SortInRunOrder(std::vector<Component*>& io_Components)
{
    if (!FillRunKeys(io_Components))
    {
        std::sort(io_Components.begin(), io_Components.end(), RunsBefore);
        return;
    }
    std::sort(m_RunKeys.begin(), m_RunKeys.end());
    for (size_t i = 0; i < m_RunKeys.size(); ++i)
        io_Components[i] = m_RunKeys[i].Target;
}

void SceneManager::MergeInRunOrder(std::vector<Component*>& io_Components, size_t i_Middle)
{
    const auto middle = io_Components.begin() + static_cast<std::ptrdiff_t>(i_Middle);
    if (!FillRunKeys(io_Components))
    {
        std::inplace_merge(io_Components.begin(), middle, io_Components.end(), RunsBefore);
        return;
    }
    std::inplace_merge(m_RunKeys.begin(), m_RunKeys.begin() + static_cast<std::ptrdiff_t>(i_Middle),
                       m_RunKeys.end());
    for (size_t i = 0; i < m_RunKeys.size(); ++i)
        io_Components[i] = m_RunKeys[i].Target;
}

// ---- scenes ---------------------------------------------------------------------------------

void SceneManager::KeepAcrossScenes(GameObject& i_Object)
{
    if (i_Object.Parent())
        i_Object.SetParent(nullptr, true);
    if (&i_Object.GetScene() == m_Persistent.get())
        return;
    Scene& from = i_Object.GetScene();
    from.RemoveRoot(i_Object);
    std::vector<GameObject*> subtree;
    CollectSubtree(i_Object, subtree);
    for (GameObject* o : subtree)
        m_Persistent->Adopt(from.Release(*o));
    m_Persistent->AddRoot(i_Object);
}

void SceneManager::RegisterScene(const std::string& i_Name, SceneBuilder i_Builder)
{
    m_SceneBuilders[i_Name] = std::move(i_Builder);
}

void SceneManager::LoadScene(const std::string& i_Name)
{
    if (m_PhaseDepth > 0)
    {
        // Never pull the scene out from under a running phase: switch at the next frame start.
        LoadSceneAsync(i_Name, 0);
        return;
    }
    auto it = m_SceneBuilders.find(i_Name);
    if (it == m_SceneBuilders.end())
    {
        spdlog::error("scene \"{}\" is not registered", i_Name);
        return;
    }
    UnloadScene(*m_Active);
    m_Active = std::make_unique<Scene>(*this, i_Name);
    WakeSuspension assembling(*this);
    it->second(*m_Active);
}

AsyncSceneLoad& SceneManager::LoadSceneAsync(const std::string& i_Name, int i_FramesToLoad)
{
    m_PendingLoad = std::make_unique<AsyncSceneLoad>();
    m_PendingLoad->m_SceneName = i_Name;
    m_PendingLoad->m_FramesToLoad = std::max(0, i_FramesToLoad);
    return *m_PendingLoad;
}

void SceneManager::ActivatePendingScene()
{
    if (!m_PendingLoad)
        return;
    AsyncSceneLoad& load = *m_PendingLoad;
    if (load.m_FramesLoaded < load.m_FramesToLoad)
        ++load.m_FramesLoaded;
    load.m_Progress = load.m_FramesToLoad == 0 ? 0.9f
                                               : 0.9f * static_cast<float>(load.m_FramesLoaded) /
                                                     static_cast<float>(load.m_FramesToLoad);
    if (load.m_FramesLoaded < load.m_FramesToLoad || !load.AllowSceneActivation)
        return;
    // Keep the operation alive for whoever still holds it; it reads done from now on.
    static std::unique_ptr<AsyncSceneLoad> s_Finished;
    s_Finished = std::move(m_PendingLoad);
    LoadScene(s_Finished->m_SceneName);
    s_Finished->m_Progress = 1.0f;
    s_Finished->m_Done = true;
}

void SceneManager::UnloadScene(Scene& i_Scene)
{
    const std::vector<GameObject*> roots = i_Scene.Roots();
    for (GameObject* root : roots)
        DestroyImmediate(*root);
}

GameObject& SceneManager::Instantiate(const ObjectTemplate& i_Template, GameObject* i_Parent)
{
    WakeSuspension assembling(*this);
    Scene& scene = i_Parent ? i_Parent->GetScene() : *m_Active;
    GameObject& root = scene.CreateObject(i_Template.Name, i_Parent);
    if (i_Template.Build)
        i_Template.Build(root);
    return root;
}

// ---- waking and enabling --------------------------------------------------------------------

void SceneManager::OnComponentAdded(Component& i_Component)
{
    i_Component.m_Sequence = m_NextSequence++;
    if (m_WakeSuspended > 0)
    {
        m_PendingWake.emplace_back(&i_Component.GetGameObject());
        return;
    }
    GameObject& owner = i_Component.GetGameObject();
    if (!owner.ActiveInHierarchy() || owner.IsBeingDestroyed())
        return;
    ComponentList one(m_ComponentScratch);
    one->push_back(&i_Component);
    ActivateSorted(*one);
}

void SceneManager::OnHierarchyActivated(GameObject& i_Root)
{
    if (m_WakeSuspended > 0)
    {
        m_PendingWake.emplace_back(&i_Root);
        return;
    }
    ActivateTree(i_Root);
}

void SceneManager::ActivateTree(GameObject& i_Root)
{
    if (!i_Root.ActiveInHierarchy() || i_Root.IsBeingDestroyed())
        return;
    ObjectList subtree(m_ObjectScratch);
    CollectSwitchedOn(i_Root, *subtree, true);
    ComponentList candidates(m_ComponentScratch);
    for (GameObject* o : *subtree)
        for (const auto& c : o->Components())
            if (!c->m_IsOn)
                candidates->push_back(c.get());
    // Every object collected is switched on and none is going: that holds until the tree changes.
    ActivateSorted(*candidates, GameObject::TreeChanges());
}

void SceneManager::ActivateSorted(std::vector<Component*>& io_Components, uint64_t i_EligibleAt)
{
    SortInRunOrder(io_Components);
    io_Components.erase(std::unique(io_Components.begin(), io_Components.end()), io_Components.end());
    // Hooks may destroy or deactivate what comes later in the list: hold handles, check again.
    ComponentHandles handles(m_HandleScratch);
    handles->assign(io_Components.begin(), io_Components.end());
    for (const auto& handle : *handles)
    {
        Component* c = handle.Get();
        auto eligible = [&]
        {
            if (i_EligibleAt == GameObject::TreeChanges())
                return !c->m_PendingDestroy;
            return c->m_GameObject->ActiveInHierarchy() && !c->m_GameObject->IsBeingDestroyed() &&
                   !c->m_PendingDestroy;
        };
        if (!c || !eligible())
            continue;
        if (!c->m_Awoken)
        {
            c->m_Awoken = true;
            c->Awake();
            if (!handle.Get() || !eligible())
                continue;
        }
        if (c->m_Enabled && !c->m_IsOn)
            TurnOn(*c);
    }
}

void SceneManager::OnHierarchyDeactivated(GameObject& i_Root)
{
    KS_ASSERT(!i_Root.ActiveInHierarchy(), "a tree is switched off before its components are");
    ObjectList subtree(m_ObjectScratch);
    CollectSwitchedOn(i_Root, *subtree, false);
    ComponentList sorted(m_ComponentScratch);
    for (GameObject* o : *subtree)
        for (const auto& c : o->Components())
            if (c->m_IsOn)
                sorted->push_back(c.get());
    SortInRunOrder(*sorted);
    ComponentHandles on(m_HandleScratch);
    on->assign(sorted->begin(), sorted->end());
    // Until a hook changes the tree, every object collected is still switched off.
    const uint64_t offAt = GameObject::TreeChanges();
    for (const auto& handle : *on)
        if (Component* c = handle.Get();
            c && c->m_IsOn && (offAt == GameObject::TreeChanges() || !c->m_GameObject->ActiveInHierarchy()))
            TurnOff(*c);
}

void SceneManager::OnComponentEnabledChanged(Component& i_Component)
{
    Component& c = i_Component;
    if (c.m_Enabled && !c.m_IsOn)
    {
        if (m_WakeSuspended > 0)
        {
            m_PendingWake.emplace_back(c.m_GameObject);
            return;
        }
        if (c.m_Awoken && c.m_GameObject->ActiveInHierarchy() && !c.m_GameObject->IsBeingDestroyed() &&
            !c.m_PendingDestroy)
            TurnOn(c);
    }
    else if (!c.m_Enabled && c.m_IsOn)
    {
        TurnOff(c);
    }
}

void SceneManager::OnSkippedPhasesChanged(Component& i_Component)
{
    // Not yet merged into the schedule: the merge reads them.
    if (i_Component.m_RunIndex >= 0)
        m_RunSkips[static_cast<size_t>(i_Component.m_RunIndex)] = i_Component.SkippedPhases();
}

void SceneManager::OnExecutionOrderChanged(Component& i_Component)
{
    if (i_Component.m_RunIndex >= 0)
    {
        m_RunSkips[static_cast<size_t>(i_Component.m_RunIndex)] = k_RemovedFromRun;
        m_Running[static_cast<size_t>(i_Component.m_RunIndex)] = nullptr;
        i_Component.m_RunIndex = -1;
        m_RunningDirty = true;
        m_RunningAdded.push_back(&i_Component);
        FlushRunning();
    }
}

void SceneManager::EndSuspension()
{
    KS_ASSERT(m_WakeSuspended > 0, "every wake suspension ends once, after it began");
    if (--m_WakeSuspended > 0)
        return;
    ObjectHandles pending(m_ObjectHandleScratch);
    pending->swap(m_PendingWake);
    ComponentList candidates(m_ComponentScratch);
    ObjectList subtree(m_ObjectScratch);
    for (const auto& handle : *pending)
    {
        GameObject* o = handle.Get();
        if (!o)
            continue;
        if (!o->ActiveInHierarchy() || o->IsBeingDestroyed())
            continue;
        subtree->clear();
        CollectSwitchedOn(*o, *subtree, true);
        for (GameObject* node : *subtree)
            for (const auto& c : node->Components())
                if (!c->m_IsOn)
                    candidates->push_back(c.get());
    }
    ActivateSorted(*candidates, GameObject::TreeChanges());
}

void SceneManager::TurnOn(Component& i_Component)
{
    i_Component.m_IsOn = true;
    // A component known to have no frame hook is not scheduled at all.
    if (!i_Component.IsIdle())
        m_RunningAdded.push_back(&i_Component);
    if (!i_Component.m_Started)
        m_ToStart.emplace_back(&i_Component);
    // Merged into the schedule at the next phase: a burst of enables costs one merge.
    i_Component.OnEnable();
}

void SceneManager::TurnOff(Component& i_Component)
{
    i_Component.m_IsOn = false;
    if (i_Component.m_RunIndex >= 0)
    {
        m_RunSkips[static_cast<size_t>(i_Component.m_RunIndex)] = k_RemovedFromRun;
        m_Running[static_cast<size_t>(i_Component.m_RunIndex)] = nullptr;
        i_Component.m_RunIndex = -1;
        m_RunningDirty = true;
    }
    else
    {
        std::erase(m_RunningAdded, &i_Component);
    }
    i_Component.OnDisable();
}

void SceneManager::FlushRunning()
{
    if (m_PhaseDepth > 0 || (!m_RunningDirty && m_RunningAdded.empty()))
        return;
    if (m_RunningDirty)
    {
        std::erase(m_Running, nullptr);
        m_RunningDirty = false;
    }
    if (!m_RunningAdded.empty())
    {
        SortInRunOrder(m_RunningAdded);
        const auto middle = static_cast<std::ptrdiff_t>(m_Running.size());
        m_Running.insert(m_Running.end(), m_RunningAdded.begin(), m_RunningAdded.end());
        MergeInRunOrder(m_Running, static_cast<size_t>(middle));
        m_RunningAdded.clear();
    }
    m_RunSkips.resize(m_Running.size());
    for (size_t i = 0; i < m_Running.size(); ++i)
    {
        m_Running[i]->m_RunIndex = static_cast<int>(i);
        m_RunSkips[i] = m_Running[i]->SkippedPhases();
    }
}

size_t SceneManager::RunningComponentCount() const
{
    size_t n = m_RunningAdded.size();
    for (const Component* c : m_Running)
        n += c ? 1 : 0;
    return n;
}

// ---- phases ---------------------------------------------------------------------------------

template <typename Fn> void SceneManager::RunPhase(int i_Phase, Fn&& i_Fn)
{
    FlushRunning();
    ++m_PhaseDepth;
    // Components turned on during the pass wait in m_RunningAdded; removed ones read null (and
    // are skipped in every phase).
    const uint8_t skip = static_cast<uint8_t>(Component::PhaseBit(i_Phase) | Component::k_NotStarted);
    for (size_t i = 0; i < m_Running.size(); ++i)
    {
        if (m_RunSkips[i] & skip)
            continue;
        Component* c = m_Running[i];
        i_Fn(*c);
        if (m_Running[i] != c)
            continue;
        // Only the base hooks set these bits: with none of the three, it leaves the schedule.
        if (c->IsIdle())
        {
            m_RunSkips[i] = k_RemovedFromRun;
            m_Running[i] = nullptr;
            c->m_RunIndex = -1;
            m_RunningDirty = true;
        }
        else
        {
            m_RunSkips[i] = c->SkippedPhases();
        }
    }
    --m_PhaseDepth;
    FlushRunning();
}

void SceneManager::BeginFrame()
{
    ActivatePendingScene();
    // Start may create and enable more components; they start in the same frame.
    for (int pass = 0; pass < 16 && !m_ToStart.empty(); ++pass)
    {
        ComponentHandles batch(m_HandleScratch);
        batch->swap(m_ToStart);
        ComponentList sorted(m_ComponentScratch);
        for (const auto& h : *batch)
            if (Component* c = h.Get(); c && c->m_IsOn && !c->m_Started)
                sorted->push_back(c);
        SortInRunOrder(*sorted);
        ComponentHandles ordered(m_HandleScratch);
        ordered->assign(sorted->begin(), sorted->end());
        for (const auto& h : *ordered)
            if (Component* c = h.Get(); c && c->m_IsOn && !c->m_Started)
            {
                c->m_Started = true;
                OnSkippedPhasesChanged(*c);
                c->Start();
            }
    }
}

void SceneManager::FixedUpdate()
{
    RunPhase(Component::k_FixedPhase, [](Component& c) { c.FixedUpdate(); });
}

void SceneManager::Update()
{
    RunPhase(Component::k_UpdatePhase, [](Component& c) { c.Update(); });
}

void SceneManager::LateUpdate()
{
    RunPhase(Component::k_LatePhase, [](Component& c) { c.LateUpdate(); });
}

void SceneManager::SendApplicationPause(bool i_Paused)
{
    // Rare: every enabled component of both scenes is visited, scheduled or not.
    std::vector<Component*> all;
    std::vector<GameObject*> subtree;
    for (Scene* scene : {m_Persistent.get(), m_Active.get()})
        for (GameObject* root : scene->Roots())
        {
            subtree.clear();
            CollectSubtree(*root, subtree);
            for (GameObject* o : subtree)
                for (const auto& c : o->Components())
                    if (c->m_IsOn && c->m_Started)
                        all.push_back(c.get());
        }
    std::sort(all.begin(), all.end(), RunsBefore);
    const std::vector<Handle<Component>> handles(all.begin(), all.end());
    for (const auto& h : handles)
        if (Component* c = h.Get(); c && c->m_IsOn)
            c->OnApplicationPause(i_Paused);
}

void SceneManager::Recycle(GameObject& i_Root)
{
    KS_ASSERT(!i_Root.ActiveInHierarchy(), "only a tree that is switched off is recycled");
    ObjectList subtree(m_ObjectScratch);
    CollectSubtree(i_Root, *subtree);
    for (GameObject* o : *subtree)
        for (const auto& c : o->Components())
        {
            KS_ASSERT(!c->m_IsOn && c->m_RunIndex < 0, "a switched-off component is out of the schedule");
            c->m_Started = false;
            c->m_Sequence = m_NextSequence++;
        }
}

// ---- destruction ----------------------------------------------------------------------------

void SceneManager::Destroy(GameObject& i_Object)
{
    if (i_Object.m_PendingDestroy)
        return;
    i_Object.m_PendingDestroy = true;
    ++GameObject::s_TreeChanges;
    m_PendingDestroyObjects.emplace_back(&i_Object);
}

void SceneManager::Destroy(Component& i_Component)
{
    if (i_Component.m_PendingDestroy)
        return;
    i_Component.m_PendingDestroy = true;
    m_PendingDestroyComponents.emplace_back(&i_Component);
}

void SceneManager::EndFrame()
{
    // OnDestroy handlers may destroy more; keep going until nothing is pending.
    while (!m_PendingDestroyObjects.empty() || !m_PendingDestroyComponents.empty())
    {
        ComponentHandles components(m_HandleScratch);
        components->swap(m_PendingDestroyComponents);
        for (const auto& h : *components)
        {
            Component* c = h.Get();
            if (!c)
                continue;
            if (c->m_IsOn)
                TurnOff(*c);
            if (c->m_Awoken && h.Get())
                c->OnDestroy();
            if (h.Get())
            {
                auto& list = c->m_GameObject->m_Components;
                std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        }
        ObjectHandles objects(m_ObjectHandleScratch);
        objects->swap(m_PendingDestroyObjects);
        for (const auto& h : *objects)
            if (GameObject* o = h.Get())
                DestroyImmediate(*o);
    }
}

void SceneManager::DestroyImmediate(GameObject& i_Object)
{
    i_Object.m_PendingDestroy = true;
    ++GameObject::s_TreeChanges;
    const Handle<GameObject> self(&i_Object);
    ObjectList subtree(m_ObjectScratch);
    CollectSubtree(i_Object, *subtree);

    ComponentList all(m_ComponentScratch);
    for (GameObject* o : *subtree)
        for (const auto& c : o->Components())
            all->push_back(c.get());
    SortInRunOrder(*all);
    ComponentHandles handles(m_HandleScratch);
    handles->assign(all->begin(), all->end());
    for (const auto& h : *handles)
        if (Component* c = h.Get(); c && c->m_IsOn)
            TurnOff(*c);
    for (const auto& h : *handles)
        if (Component* c = h.Get(); c && c->m_Awoken && !c->m_PendingDestroy)
        {
            c->m_PendingDestroy = true;
            c->OnDestroy();
        }
    if (!self.Get())
        return; // a handler already destroyed it
    DestroyTree(i_Object);
}

void SceneManager::DestroyTree(GameObject& i_Object)
{
    while (!i_Object.m_Children.empty())
        DestroyTree(*i_Object.m_Children.back());
    Scene& scene = i_Object.GetScene();
    if (i_Object.m_Parent)
        std::erase(i_Object.m_Parent->m_Children, &i_Object);
    else
        scene.RemoveRoot(i_Object);
    i_Object.m_Parent = nullptr;
    ++GameObject::s_TreeChanges;
    i_Object.m_Transform.Unlink();
    i_Object.GetTransform().MarkSubtreeStale();
    for (const auto& c : i_Object.m_Components)
        if (c->m_IsOn)
            TurnOff(*c);
    std::unique_ptr<GameObject> doomed = scene.Release(i_Object);
    doomed.reset();
}
} // namespace Engine
