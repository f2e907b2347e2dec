/*
 * Keeps a coin counter in step with the stored amount while it is enabled, by subscribing in
 * OnEnable and unsubscribing in OnDisable.
 */
#include "game/economy/collectables/CoinUpdater.h"

#include "game/economy/collectables/CollectableStorage.h"

namespace KestruneSDKSlim::UI
{
void CoinUpdater::OnEnable()
{
    m_ChangedToken = Collectable::CollectableStorage::OnCoinsAmountChanged().Subscribe(
        [this](int i_Value) { CoinsChanged(i_Value); });
    // Passes false so that merely enabling the counter does not pop its icon, whatever
    // AutoPopAnimation says.
    SetCoins(Collectable::CollectableStorage::CoinsAmount(), false);
}

void CoinUpdater::OnDisable()
{
    // The handler captures this, so it must not outlive the enabled counter.
    Collectable::CollectableStorage::OnCoinsAmountChanged().Unsubscribe(m_ChangedToken);
}

void CoinUpdater::CoinsChanged(int i_Value)
{
    SetCoins(i_Value, AutoPopAnimation);
}
} // namespace KestruneSDKSlim::UI
