/*
 * Reads and writes balances through Prefs and announces accepted changes by event. AddCollectable
 * and SubtractCollectable both end in SetCollectable, the place where a type's balance is checked,
 * stored and raised. The coin functions go the same way or use a key of their own, depending on
 * the config flag read at each call.
 */
#include "game/economy/collectables/CollectableStorage.h"

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/framework/config/GameConfig.h"

#include <limits>

namespace KestruneSDKSlim::Collectable
{
namespace
{
constexpr int k_MaxAmount = std::numeric_limits<int>::max();

int ClampedAmount(int i_Stored)
{
    return i_Stored < 0 ? 0 : i_Stored;
}

// i_Balance + i_Change within 0 .. int max, or -1 when it would go below 0.
int ChangedBalance(int i_Balance, int i_Change)
{
    // The sum is made in 64 bits because int max + 1 would overflow an int. A balance of 50 with a
    // change of -80 gives -30, hence -1, which the setters refuse as negative.
    const long long result = static_cast<long long>(i_Balance) + i_Change;
    if (result < 0)
        return -1;
    return result > k_MaxAmount ? k_MaxAmount : static_cast<int>(result);
}
} // namespace

std::string_view CollectableStorage::KeyOf(eCollectableType i_Type)
{
    switch (i_Type)
    {
    case eCollectableType::Coin:
        return "Coin";
    }
    return "Unknown";
}

int CollectableStorage::GetCollectable(eCollectableType i_Type)
{
    const int initial = GameConfig::Required().HUD.Collectable(i_Type).InitialValue;
    return ClampedAmount(Engine::Prefs::GetInt(KeyOf(i_Type), initial));
}

bool CollectableStorage::SetCollectable(eCollectableType i_Type, int i_Amount)
{
    if (i_Amount < 0)
    {
        Engine::Debug::Log("collectables: refused a negative {} amount {}", KeyOf(i_Type), i_Amount);
        return false;
    }
    // Read before the write, so the event carries the real difference: 100 added to a balance 7
    // below int max is reported as 7.
    const int old = GetCollectable(i_Type);
    Engine::Prefs::SetInt(KeyOf(i_Type), i_Amount);
    s_OnCollectableAmountChanged.Raise(i_Type, i_Amount - old, i_Amount);
    return true;
}

bool CollectableStorage::AddCollectable(eCollectableType i_Type, int i_AddAmount)
{
    return SetCollectable(i_Type, ChangedBalance(GetCollectable(i_Type), i_AddAmount));
}

bool CollectableStorage::SubtractCollectable(eCollectableType i_Type, int i_SubtractAmount)
{
    // Refusing negatives also keeps the negation below in range, as the lowest int has no positive
    // counterpart.
    if (i_SubtractAmount < 0)
        return false;
    return AddCollectable(i_Type, -i_SubtractAmount);
}

int CollectableStorage::CoinsAmount()
{
    if (IsUseCollectables())
        return GetCollectable(eCollectableType::Coin);
    return ClampedAmount(Engine::Prefs::GetInt(k_CoinsAmountKey, 0));
}

bool CollectableStorage::SetCoinsAmount(int i_Amount)
{
    if (IsUseCollectables())
        return SetCollectable(eCollectableType::Coin, i_Amount);
    if (i_Amount < 0)
        return false;
    Engine::Prefs::SetInt(k_CoinsAmountKey, i_Amount);
    s_OnCoinsAmountChanged.Raise(i_Amount);
    return true;
}

bool CollectableStorage::AddCoins(int i_AddAmount)
{
    return SetCoinsAmount(ChangedBalance(CoinsAmount(), i_AddAmount));
}

bool CollectableStorage::IsUseCollectables()
{
    return GameConfig::Required().HUD.IsUseCollectables;
}
} // namespace KestruneSDKSlim::Collectable
