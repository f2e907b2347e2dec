#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"
#include "game/framework/managers/Singleton.h"
#include "game/framework/pool/PoolConfig.h"
#include "game/framework/pool/ePoolType.h"

#include <map>
#include <string>
#include <vector>

namespace KestruneSDKSlim
{
class PoolManager;

// Keeps reusable scene objects by kind so that levels and effects never create or destroy objects
// while the game runs. Objects are made at wake (or found pre-made under the holders), lent out
// with Dequeue and handed back with Queue; a kind that runs dry grows by one object and never
// shrinks. A game reset hands every lent object back.
//
// The pool's objects live in the scene under the holders, which are children of the pool
// manager, so the holders are plain pointers that live exactly as long as the manager. Lent
// objects are held by handles instead: a borrower may reparent them anywhere, and one that
// destroys an object must leave the pool with a dead entry it can skip, not a dangling pointer.
class PoolManagerBase : public Singleton<PoolManager>
{
public:
    using ObjectList = std::vector<Engine::Handle<Engine::GameObject>>;

    static constexpr const char* k_PoolHolderName = "Pool Holder";

    PoolManagerBase();

    // Takes an object of the kind, activates it and returns it; null when the kind has nothing
    // available and no template to make one from.
    Engine::GameObject* Dequeue(ePoolType i_type);
    // As above, but the object is moved to the world position before it is activated, so its
    // components first see it in place.
    Engine::GameObject* Dequeue(ePoolType i_type, Engine::Vector3 i_Position);
    // Hands an object back: under the kind's holder, at the origin, unrotated, renamed and
    // inactive. Returning an object twice is harmless.
    void Queue(ePoolType i_Type, Engine::GameObject& i_Object);

    // Hands back every lent object of every kind. Runs on each game reset while enabled.
    virtual void OnCoreLoop_Reset();

    std::map<ePoolType, PoolConfig> PoolItemsDefinition;
    std::map<ePoolType, ObjectList> ActiveObjects;
    std::map<ePoolType, ObjectList> AvailableObjects;
    Engine::GameObject* PoolHolder = nullptr;
    std::map<ePoolType, Engine::GameObject*> PoolHolderType;

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ClearMaps();
    void RebuildFromChildren();
    void CreateHoldersAndObjects();
    // Makes an inactive instance under the kind's holder, so none of its components wake before
    // it is taken out.
    Engine::GameObject* CreateInstance(ePoolType i_Type, const Engine::ObjectTemplate& i_Template,
                                       std::string i_Name);
    Engine::GameObject* DequeueObject(ePoolType i_Type);

    Engine::EventToken m_ResetToken;
};
} // namespace KestruneSDKSlim
