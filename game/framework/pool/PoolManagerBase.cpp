/*
 * Fills the object pools at wake, lends objects out and takes them back. An object moves between
 * two lists of its kind: AvailableObjects while it rests and ActiveObjects while it is lent.
 * DequeueObject does the list work for both Dequeue overloads, which then place and activate the
 * result. Queue is the way back, and the game reset returns lent objects through it. Wake has to
 * run first, because taking and returning both look up the kind's holder, which the wake paths
 * register.
 */
#include "game/framework/pool/PoolManagerBase.h"

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/framework/pool/PoolManager.h"

#include <algorithm>

namespace KestruneSDKSlim
{
namespace
{
// The trailing space lets a pass number follow: pass 0 of Bot gives "Bot Pool 0", while grown and
// returned objects are plain "Bot Pool ".
std::string PooledName(ePoolType i_Type)
{
    return std::string(ToString(i_Type)) + " Pool ";
}

bool IsDead(const Engine::Handle<Engine::GameObject>& i_Handle)
{
    return !i_Handle.IsAlive();
}
} // namespace

PoolManagerBase::PoolManagerBase()
{
    // Set in the constructor so it is in place before wake: at -85 the pool comes ahead of
    // GameManager (-70) and LevelManager (-65).
    SetExecutionOrder(eExecutionOrder::PoolManager);
}

// Chooses between adopting objects the scene already holds and building new ones. With no kinds
// configured the rebuild loop has nothing to visit, so the maps simply end up empty.
void PoolManagerBase::OnAwakeEvent()
{
    Singleton<PoolManager>::OnAwakeEvent();
    if (PoolItemsDefinition.empty())
    {
        ClearMaps();
        RebuildFromChildren();
        return;
    }
    // One holder per configured kind under the root holder: the scene brought its objects along.
    if (PoolHolder && PoolHolder->Children().size() == PoolItemsDefinition.size())
    {
        ClearMaps();
        RebuildFromChildren();
        return;
    }
    // Walks a copy, because destroying a child changes the list of children.
    const std::vector<Engine::GameObject*> children = GetGameObject().Children();
    for (Engine::GameObject* child : children)
        GetSceneManager().DestroyImmediate(*child);
    // The old holder may have been among the children just destroyed, so the pointer is dropped
    // before a new one is made.
    PoolHolder = nullptr;
    ClearMaps();
    CreateHoldersAndObjects();
}

void PoolManagerBase::OnEnable()
{
    // A duplicate that Singleton's wake marked for removal must not subscribe, or a reset would
    // reach it as well as the serving instance.
    if (m_IsDestroyed)
        return;
    m_ResetToken = GameManagerBase::OnGameReset().Subscribe([this] { OnCoreLoop_Reset(); });
}

void PoolManagerBase::OnDisable()
{
    Singleton<PoolManager>::OnDisable();
    GameManagerBase::OnGameReset().Unsubscribe(m_ResetToken);
}

// Forgets the entries only; the objects themselves stay in the scene.
void PoolManagerBase::ClearMaps()
{
    ActiveObjects.clear();
    AvailableObjects.clear();
    PoolHolderType.clear();
}

// Adopts pre-made objects by holder name, the same ToString text CreateHoldersAndObjects gives its
// holders. Children found there all count as available and none as lent; a kind without a holder
// is skipped and cannot be dequeued.
void PoolManagerBase::RebuildFromChildren()
{
    for (const auto& [type, config] : PoolItemsDefinition)
    {
        Engine::GameObject* holder = GetGameObject().FindDescendant(ToString(type));
        KS_ASSERT(holder, "a pre-made pool has no holder named after a configured kind");
        if (!holder)
            continue;
        PoolHolderType[type] = holder;
        ActiveObjects[type].clear();
        ObjectList& available = AvailableObjects[type];
        available.clear();
        for (Engine::GameObject* child : holder->Children())
            if (child != PoolHolder)
                available.emplace_back(child);
    }
}

void PoolManagerBase::CreateHoldersAndObjects()
{
    Engine::Scene& scene = GetGameObject().GetScene();
    PoolHolder = &scene.CreateObject(k_PoolHolderName, &GetGameObject());
    for (const auto& [type, config] : PoolItemsDefinition)
    {
        PoolHolderType[type] = &scene.CreateObject(std::string(ToString(type)), PoolHolder);
        ActiveObjects[type].clear();
        ObjectList& available = AvailableObjects[type];
        // With a list, each pass makes one object per non-empty entry: 3 passes over 2 entries
        // give 6 objects, and both objects of a pass share its number in their names.
        for (int pass = 0; pass < config.InitialQuantity; ++pass)
        {
            const std::string name = PooledName(type) + std::to_string(pass);
            if (config.UseList)
            {
                for (const Engine::ObjectTemplate& entry : config.TemplateList)
                    if (entry)
                        available.emplace_back(CreateInstance(type, entry, name));
            }
            else if (config.Template)
            {
                available.emplace_back(CreateInstance(type, config.Template, name));
            }
        }
    }
}

Engine::GameObject* PoolManagerBase::CreateInstance(ePoolType i_Type,
                                                    const Engine::ObjectTemplate& i_Template,
                                                    std::string i_Name)
{
    const auto holder = PoolHolderType.find(i_Type);
    KS_CHECK(holder != PoolHolderType.end(), "an instance is made for a pool kind that has a holder");
    Engine::SceneManager& scenes = GetSceneManager();
    // Instantiate wakes the new tree as it returns; holding the wake until the object is inactive
    // leaves its components asleep until the object is taken out.
    Engine::SceneManager::WakeSuspension notYet(scenes);
    Engine::GameObject& object = scenes.Instantiate(i_Template, holder->second);
    object.SetActive(false);
    object.SetName(std::move(i_Name));
    return &object;
}

// Picks or makes an object and records it as lent, but leaves activation to the caller so that it
// can be positioned first. Returns null for a kind without configuration or holder, or when growth
// finds no usable template.
Engine::GameObject* PoolManagerBase::DequeueObject(ePoolType i_Type)
{
    const auto configured = PoolItemsDefinition.find(i_Type);
    KS_ASSERT(configured != PoolItemsDefinition.end(), "taking from a pool kind that is not configured");
    if (configured == PoolItemsDefinition.end() || !PoolHolderType.contains(i_Type))
        return nullptr;
    const PoolConfig& config = configured->second;
    ObjectList& available = AvailableObjects[i_Type];
    // A random pick draws from the living only; the last-in pick just passes the dead at the back
    // by, which keeps a crowd's start from sweeping the whole list for every character.
    if (config.UseList)
        std::erase_if(available, IsDead);
    else
        while (!available.empty() && IsDead(available.back()))
            available.pop_back();

    Engine::GameObject* object = nullptr;
    if (available.empty())
    {
        const Engine::ObjectTemplate* source = &config.Template;
        if (config.UseList)
        {
            const int count = static_cast<int>(config.TemplateList.size());
            source = count > 0
                         ? &config.TemplateList[static_cast<size_t>(Engine::Random::Global().Range(0, count))]
                         : nullptr;
        }
        if (!source || !*source)
            return nullptr;
        // Nothing living is left, so the pool grows by one; the new object goes straight to the
        // lent list and becomes available only once it is returned.
        object = CreateInstance(i_Type, *source, PooledName(i_Type));
    }
    else
    {
        // The last-in pick takes index 4 of 5, so the erase below shifts nothing; a random pick
        // from the middle moves the later entries down and keeps their order.
        const size_t index =
            config.UseList
                ? static_cast<size_t>(Engine::Random::Global().Range(0, static_cast<int>(available.size())))
                : available.size() - 1;
        object = available[index].Get();
        available.erase(available.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Recorded before the caller activates it, so a component that hands its object back while
    // waking is already found in the lent list.
    ActiveObjects[i_Type].emplace_back(object);
    return object;
}

Engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_type)
{
    Engine::GameObject* object = DequeueObject(i_type);
    if (object)
        object->SetActive(true);
    return object;
}

Engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_type, Engine::Vector3 i_Position)
{
    Engine::GameObject* object = DequeueObject(i_type);
    if (object)
    {
        object->GetTransform().SetPosition(i_Position);
        object->SetActive(true);
    }
    return object;
}

// Pass the kind the object was lent as, since only that kind's lent list is searched. An object
// that was never lent is accepted too and joins the available list.
void PoolManagerBase::Queue(ePoolType i_Type, Engine::GameObject& i_Object)
{
    const auto holder = PoolHolderType.find(i_Type);
    KS_ASSERT(holder != PoolHolderType.end(), "returning an object to a pool kind that is not configured");
    if (holder == PoolHolderType.end())
        return;
    const Engine::Handle<Engine::GameObject> handle(&i_Object);
    ObjectList& active = ActiveObjects[i_Type];
    if (const auto lent = std::find(active.begin(), active.end(), handle); lent != active.end())
        active.erase(lent);
    ObjectList& available = AvailableObjects[i_Type];
    // A second return stops here, before the object is renamed or moved.
    if (std::find(available.begin(), available.end(), handle) != available.end())
        return;
    available.push_back(handle);
    i_Object.SetParent(holder->second);
    i_Object.GetTransform().SetPosition(Engine::Vector3(0.0f));
    i_Object.GetTransform().SetRotation(Engine::k_QuaternionIdentity);
    i_Object.SetName(PooledName(i_Type));
    // Deactivated last, so whatever reacts to the disabling finds the object already reset and
    // back in the available list.
    i_Object.SetActive(false);
}

void PoolManagerBase::OnCoreLoop_Reset()
{
    for (auto& [type, active] : ActiveObjects)
    {
        // Queue edits the list it walks, so walk a copy, last lent first.
        const ObjectList lent = active;
        // Reverse order restores the lending order: objects lent as A, B, C go back as C, B, A,
        // which leaves A at the back, where the last-in pick takes it first again.
        for (auto it = lent.rbegin(); it != lent.rend(); ++it)
            if (Engine::GameObject* object = it->Get())
                Queue(type, *object);
        // Objects a borrower destroyed were skipped above, so their dead entries are dropped here.
        std::erase_if(active, IsDead);
    }
}
} // namespace KestruneSDKSlim
