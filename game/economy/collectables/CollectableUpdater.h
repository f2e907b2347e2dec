#pragma once

#include "engine/core/Event.h"
#include "game/economy/collectables/CollectableContainer.h"
#include "game/economy/collectables/ReceiveAnimData.h"
#include "game/economy/collectables/eCollectableReceiveAnimType.h"
#include "game/framework/config/eCollectableType.h"

namespace KestruneSDKSlim::Collectable
{
// The counter of one collectable type: it follows every change of the stored amount while enabled
// (and catches up when enabled again), pops its icon and answers with a receive burst.
class CollectableUpdater : public CollectableContainer
{
public:
    eCollectableType m_CollectableType = eCollectableType::Coin;
    eCollectableReceiveAnimType m_ReceiverType = eCollectableReceiveAnimType::Default;
    // Burst with m_OverrideAnimData instead of the configured entry (whose ShowMode and pop still
    // apply).
    bool m_IsOverrideAnimData = false;
    ReceiveAnimData m_OverrideAnimData;

    eCollectableType CollectableType() const { return m_CollectableType; }
    // Icons of the running burst still to spawn.
    int PendingBurstIcons() const { return m_BurstCount - m_BurstIndex; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnCollectableAmountChanged(eCollectableType i_Type, int i_EarnAmount, int i_ResultAmount);
    void StartBurst(int i_Amount, bool i_IsIncrease, const ReceiveAnimData& i_Data);
    void StopBurst();
    void SpawnBurstIcon();

    Engine::EventToken m_ChangedToken;
    // The running receive burst: its settings, count, next icon and the wait before it.
    ReceiveAnimData::BurstAnimData m_BurstData;
    int m_BurstCount = 0;
    int m_BurstIndex = 0;
    float m_BurstWait = 0.0f;
};
} // namespace KestruneSDKSlim::Collectable
