#pragma once

#include <functional>

namespace KestruneSDKSlim
{
namespace Collectable
{
class CollectableSender;
}
namespace UI
{
class CoinSender;
}

// The two senders of one coin panel of the level-end screens; a send goes through the one that
// pays the coin balance in use (the HUD block's IsUseCollectables, read at the send), so no coin
// lands in the balance nobody reads. A send that cannot fly (no counter to land on) pays at once.
struct LevelEndCoins
{
    Collectable::CollectableSender* m_Sender = nullptr;
    UI::CoinSender* m_Legacy = nullptr;

    // Shows i_Amount on both senders as the next send.
    void Set(int i_Amount) const;
    // Sends i_Amount; i_OnArrived runs once every coin has landed (at once when none could fly).
    void Send(int i_Amount, std::function<void()> i_OnArrived) const;
};
} // namespace KestruneSDKSlim
