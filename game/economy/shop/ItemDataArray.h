#pragma once

#include "game/economy/shop/ItemData.h"

#include <vector>

namespace KestruneSDKSlim::Shop
{
// The items of one rarity group, in catalogue order.
struct ItemDataArray
{
    std::vector<ItemData> Items;
};
} // namespace KestruneSDKSlim::Shop
