/*
 * Connects game code to the HUD's flying collectables and to the pooled earn messages. SetRefs
 * finds the canvases, the shared sender and the counters. SendCollectables then turns its start
 * point into screen pixels for that sender, while ShowEarnMessage borrows a message from the pool
 * and starts it. Sending needs the sender to be set first; earn messages do not depend on it.
 */
#include "game/economy/collectables/CollectableManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/economy/collectables/CollectableEarnMessage.h"
#include "game/economy/collectables/CollectableUpdater.h"
#include "game/economy/collectables/UniversalCollectableSender.h"
#include "game/framework/pool/PoolManager.h"
#include "game/gameplay/cameras/CameraManager.h"
#include "game/ui/hud/HUDManager.h"

#include <vector>

namespace KestruneSDKSlim::Collectable
{
void CollectableManager::OnAwakeEvent()
{
    // A sender that is already set means the references were wired beforehand, and they are kept.
    if (!m_CollectableSender)
        SetRefs();
}

void CollectableManager::SetRefs()
{
    m_WorldCanvas = GetGameObject().GetComponent<Engine::Canvas>();
    // The HUD is looked for under this object's parent, so the two must share that branch of the
    // scene. Without a parent or a HUD only m_WorldCanvas is updated, and the other references
    // keep their earlier values.
    const Engine::Transform* parent = GetGameObject().GetTransform().Parent();
    if (!parent)
        return;
    const HUDManager* hud = parent->GetGameObject().GetComponentInChildren<HUDManager>(true);
    if (!hud)
        return;
    m_HUDCanvas = hud->m_Canvas;
    const Engine::GameObject& hudRoot = hud->GetGameObject();
    m_CollectableSender =
        hudRoot.FindDescendantComponent<UniversalCollectableSender>(UniversalCollectableSender::k_ObjectName);
    // The sender's own references are refreshed here too, so one call wires both objects.
    if (m_CollectableSender)
        m_CollectableSender->SetRefs();

    std::vector<CollectableUpdater*> counters;
    // The override needs both the flag and a parent object; with either missing, the counters come
    // from the HUD.
    if (m_IsOverrideCollectableParent && m_DefaultCollectableParent)
        m_DefaultCollectableParent->GetComponentsInChildren(counters, true);
    else
        hudRoot.GetComponentsInChildren(counters, false);
    // Emptied first so that a repeated SetRefs leaves no pointers to old counters. try_emplace
    // does not replace an entry, so of two counters for Coin the one found first stays.
    m_DefaultCollectableTargetDictionary.clear();
    for (CollectableUpdater* counter : counters)
        m_DefaultCollectableTargetDictionary.try_emplace(counter->CollectableType(), counter);
}

CollectableUpdater* CollectableManager::DefaultCollectableTarget(eCollectableType i_Type) const
{
    // Uses find because looking up an unknown type must not add an entry to the map.
    const auto found = m_DefaultCollectableTargetDictionary.find(i_Type);
    return found == m_DefaultCollectableTargetDictionary.end() ? nullptr : found->second;
}

bool CollectableManager::SendCollectables(eCollectableType i_CollectableType, int i_SendAmount,
                                          eCollectableSendAnimType i_AnimType, Engine::Vector3 i_Position,
                                          bool i_IsScreenSpace)
{
    if (!m_CollectableSender)
        return false;
    // A screen point is used as it stands, in pixels, and its z is ignored.
    Engine::Vector2 screen{i_Position.x, i_Position.y};
    if (!i_IsScreenSpace)
    {
        CameraManager* cameras = CameraManager::Instance();
        Engine::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
        if (camera)
        {
            // Only x and y go on to the sender; the depth of the projected point is dropped.
            const Engine::Vector3 point = camera->WorldToScreenPoint(i_Position);
            screen = {point.x, point.y};
        }
    }
    return m_CollectableSender->Send(i_CollectableType, i_SendAmount, i_AnimType, screen, nullptr);
}

bool CollectableManager::ShowEarnMessage(eCollectableType i_CollectableType, int i_EarnAmount,
                                         eCollectableEarnMessageAnimType i_AnimType,
                                         Engine::Vector3 i_Position)
{
    PoolManager* pool = PoolManager::Instance();
    Engine::GameObject* object = pool ? pool->Dequeue(ePoolType::CollectableEarnMessage) : nullptr;
    if (!object)
        return false;
    auto* message = object->GetComponent<CollectableEarnMessage>();
    if (!message)
    {
        // The object is already borrowed at this point, so it is queued again before giving up;
        // otherwise the pool would lose it.
        pool->Queue(ePoolType::CollectableEarnMessage, *object);
        return false;
    }
    // Must come before ShowMessage, which places the message at once using the scale factor of the
    // canvas it is under.
    object->SetParent(&GetGameObject(), false);
    message->ShowMessage(i_CollectableType, i_EarnAmount, i_AnimType, i_Position);
    return true;
}
} // namespace KestruneSDKSlim::Collectable
