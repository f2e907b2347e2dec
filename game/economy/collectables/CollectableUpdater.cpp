/*
 * Keeps a counter's shown value in step with the stored amount and spreads the icons of a receive
 * burst over frames. A change arrives through the subscription made in OnEnable, updates the
 * value, passes the configured filter and may start a burst; Update then counts frame time down to
 * the next icon. A new change of the same type replaces the burst still spawning, while icons
 * already launched are left alone.
 */
#include "game/economy/collectables/CollectableUpdater.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/economy/collectables/CollectableUI.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/pool/PoolManager.h"

#include <algorithm>
#include <cstdlib>

namespace KestruneSDKSlim::Collectable
{
void CollectableUpdater::OnEnable()
{
    m_ChangedToken = CollectableStorage::OnCollectableAmountChanged().Subscribe(
        [this](eCollectableType i_Type, int i_Earn, int i_Result)
        { OnCollectableAmountChanged(i_Type, i_Earn, i_Result); });
    // Changes made while disabled were not heard, so the amount is read again, without the pop.
    SetCollectableValue(CollectableStorage::GetCollectable(m_CollectableType), false);
}

void CollectableUpdater::OnDisable()
{
    CollectableStorage::OnCollectableAmountChanged().Unsubscribe(m_ChangedToken);
    StopBurst();
}

void CollectableUpdater::OnCollectableAmountChanged(eCollectableType i_Type, int i_EarnAmount,
                                                    int i_ResultAmount)
{
    if (i_Type != m_CollectableType)
        return;
    const ReceiveAnimData& configured = GameConfig::Required().HUD.AnimationData.Receive(m_ReceiverType);
    SetCollectableValue(i_ResultAmount, configured.IsPunchIconScale);
    const int shown = configured.Filter(i_EarnAmount);
    StopBurst();
    if (shown != 0)
        StartBurst(std::abs(shown), shown > 0, m_IsOverrideAnimData ? m_OverrideAnimData : configured);
}

void CollectableUpdater::StartBurst(int i_Amount, bool i_IsIncrease, const ReceiveAnimData& i_Data)
{
    m_BurstData = i_IsIncrease ? i_Data.IncreaseAnimMode : i_Data.DecreaseAnimMode;
    // With an ItemCost of 10 and a MaxAmount of 15, 37 coins give 3 icons, 4 coins still give 1
    // and 500 give 15. The inner max calls keep the divisor above zero and the clamp bounds in
    // order.
    m_BurstCount =
        std::clamp(i_Amount / std::max(1, m_BurstData.ItemCost), 1, std::max(1, m_BurstData.MaxAmount));
    m_BurstIndex = 0;
    m_BurstWait = 0.0f;
    while (m_BurstIndex < m_BurstCount && m_BurstWait <= 0.0f)
        SpawnBurstIcon();
}

void CollectableUpdater::StopBurst()
{
    m_BurstCount = 0;
    m_BurstIndex = 0;
}

void CollectableUpdater::Update()
{
    if (m_BurstIndex >= m_BurstCount)
        return;
    m_BurstWait -= Engine::Time::DeltaTime();
    while (m_BurstIndex < m_BurstCount && m_BurstWait <= 0.0f)
        SpawnBurstIcon();
}

void CollectableUpdater::SpawnBurstIcon()
{
    // Advanced before the early returns below, so the spawning loops end even when no icon can be
    // had.
    const int index = m_BurstIndex++;
    const float pause =
        m_BurstData.DelayBetween *
        (m_BurstData.DelayCurve.IsEmpty()
             ? 1.0f
             : m_BurstData.DelayCurve.Evaluate(static_cast<float>(index) / static_cast<float>(m_BurstCount)));
    // Adding to the wait carries a long frame's overshoot on: at -0.05 with a pause of 0.03 it
    // becomes -0.02, so the caller's loop spawns another icon at once. A zero pause leaves 0,
    // which releases the next icon in the same frame.
    m_BurstWait = pause > 0.0f ? m_BurstWait + pause : 0.0f;

    PoolManager* pool = PoolManager::Instance();
    if (!pool || !m_MoveTarget)
        return;
    Engine::GameObject* object = pool->Dequeue(ePoolType::CollectableUI);
    CollectableUI* icon = object ? object->GetComponent<CollectableUI>() : nullptr;
    if (!icon)
        return;
    object->SetParent(&m_MoveTarget->GetGameObject(), false);
    icon->Initialize(*m_MoveTarget, m_CollectableType);
    icon->Receive(ReceiveAnimData::eAnimMode::Burst, m_BurstData);
}
} // namespace KestruneSDKSlim::Collectable
