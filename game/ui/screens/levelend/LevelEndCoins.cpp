/*
 * Pays out the coins of one level-end panel. Set puts the amount on whichever senders exist; Send
 * then picks one by the config, and if that one starts no flight, credits the amount and runs the
 * callback itself.
 */
#include "game/ui/screens/levelend/LevelEndCoins.h"

#include "game/economy/collectables/CoinSender.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/framework/config/GameConfig.h"

#include <utility>

namespace KestruneSDKSlim
{
void LevelEndCoins::Set(int i_Amount) const
{
    if (m_Sender)
        m_Sender->Set(i_Amount);
    if (m_Legacy)
        m_Legacy->SetCoins(i_Amount);
}

void LevelEndCoins::Send(int i_Amount, std::function<void()> i_OnArrived) const
{
    Set(i_Amount);
    const GameConfig* config = GameConfig::Instance();
    // Read afresh at each send; without a config the collectables way is taken.
    const bool useCollectables = !config || config->HUD.IsUseCollectables;
    bool flying = false;
    if (useCollectables && m_Sender)
        flying = m_Sender->Send(i_OnArrived);
    else if (!useCollectables && m_Legacy)
        flying = m_Legacy->SendCoins(i_OnArrived);
    if (flying)
        return;
    // Earned is earned: without a flight the coins are credited here.
    Collectable::CollectableStorage::AddCoins(i_Amount);
    // An empty callback is allowed.
    if (i_OnArrived)
        i_OnArrived();
}
} // namespace KestruneSDKSlim
