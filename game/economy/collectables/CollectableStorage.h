#pragma once

#include "engine/core/Event.h"
#include "game/framework/config/eCollectableType.h"

#include <string_view>

namespace KestruneSDKSlim::Collectable
{
// The amounts of the collectables in the persistent store, and the events that tell of every
// change. Nothing is cached: every read goes to the store.
//
// A balance is always within 0 .. int max. A stored value outside it (an old build, a hand-edited
// file) reads clamped. Adding saturates at int max; setting a negative amount and spending more
// than is held are refused: nothing is stored and no event is raised.
class CollectableStorage
{
public:
    static constexpr const char* k_CoinsAmountKey = "CoinsAmount";

    // Type, earned (new minus old, 0 or negative too), new amount.
    using CollectableAmountChangedEvent = Engine::Event<eCollectableType, int, int>;
    using CoinsAmountChangedEvent = Engine::Event<int>;

    static Engine::EventSink<eCollectableType, int, int> OnCollectableAmountChanged()
    {
        return s_OnCollectableAmountChanged;
    }
    // Only while the coin amount is its stand-alone key (IsUseCollectables false).
    static Engine::EventSink<int> OnCoinsAmountChanged() { return s_OnCoinsAmountChanged; }

    // The store key of a type: its name.
    static std::string_view KeyOf(eCollectableType i_Type);

    // The stored amount, or the type's InitialValue when nothing is stored.
    static int GetCollectable(eCollectableType i_Type);
    // False, and nothing changes, for a negative amount.
    static bool SetCollectable(eCollectableType i_Type, int i_Amount);
    // A negative amount spends. False when refused.
    static bool AddCollectable(eCollectableType i_Type, int i_AddAmount);
    // False, and nothing changes, when the balance does not cover the amount (or it is negative).
    static bool SubtractCollectable(eCollectableType i_Type, int i_SubtractAmount);

    // The coin balance: the Coin collectable when the HUD block's IsUseCollectables is set,
    // otherwise the stand-alone "CoinsAmount" key (default 0). The two keys never mix.
    static int CoinsAmount();
    static bool SetCoinsAmount(int i_Amount);
    static bool AddCoins(int i_AddAmount);

private:
    static bool IsUseCollectables();

    static inline CollectableAmountChangedEvent s_OnCollectableAmountChanged;
    static inline CoinsAmountChangedEvent s_OnCoinsAmountChanged;
};
} // namespace KestruneSDKSlim::Collectable
