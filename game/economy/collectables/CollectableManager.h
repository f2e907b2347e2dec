#pragma once

#include "engine/core/MathTypes.h"
#include "game/economy/collectables/eCollectableEarnMessageAnimType.h"
#include "game/economy/collectables/eCollectableSendAnimType.h"
#include "game/framework/config/eCollectableType.h"
#include "game/framework/managers/Singleton.h"

#include <map>

namespace Engine
{
class Canvas;
class GameObject;
} // namespace Engine

namespace KestruneSDKSlim::Collectable
{
class CollectableManager;
class CollectableUpdater;
class UniversalCollectableSender;

// Where any part of the game sends collectables flying to their HUD counter or shows an earn
// message. Wired once from the scene (SetRefs): the HUD's canvas, its shared sender and the first
// counter of each type.
class CollectableManager : public Singleton<CollectableManager>
{
public:
    Engine::Canvas* m_HUDCanvas = nullptr;
    // The manager's own overlay canvas, where earn messages follow their world points.
    Engine::Canvas* m_WorldCanvas = nullptr;
    std::map<eCollectableType, CollectableUpdater*> m_DefaultCollectableTargetDictionary;
    UniversalCollectableSender* m_CollectableSender = nullptr;
    bool m_IsOverrideCollectableParent = false;
    Engine::GameObject* m_DefaultCollectableParent = nullptr;

    Engine::Canvas* HUDCanvas() const { return m_HUDCanvas; }
    // Null when the scene has no counter of the type; sends to it then do not start.
    CollectableUpdater* DefaultCollectableTarget(eCollectableType i_Type) const;

    // From a world point (seen through the main camera) or a screen point in pixels. False when
    // nothing was sent: no sender, no counter, or a negative amount.
    bool SendCollectables(eCollectableType i_CollectableType, int i_SendAmount,
                          eCollectableSendAnimType i_AnimType, Engine::Vector3 i_Position,
                          bool i_IsScreenSpace);
    // False when the pool has no earn message to lend.
    bool ShowEarnMessage(eCollectableType i_CollectableType, int i_EarnAmount,
                         eCollectableEarnMessageAnimType i_AnimType, Engine::Vector3 i_Position);

    void SetRefs();

protected:
    void OnAwakeEvent() override;
};
} // namespace KestruneSDKSlim::Collectable
