#pragma once

#include "engine/core/Color.h"
#include "game/economy/shop/ShopJsonCodecs.h"
#include "game/economy/shop/eItemRarity.h"
#include "game/economy/shop/eItemUnlockMethod.h"

#include <map>

namespace KestruneSDKSlim::Shop
{
// The authoring tool's colour per rarity and per unlock method; nothing at run time depends on it.
struct ShopEditorSettings
{
    std::map<eItemRarity, Engine::Color> RarityColors;
    std::map<eItemUnlockMethod, Engine::Color> UnlockMethodColors;

    // White when none is set.
    Engine::Color RarityColor(eItemRarity i_Rarity) const
    {
        const auto found = RarityColors.find(i_Rarity);
        return found == RarityColors.end() ? Engine::Color::White() : found->second;
    }
    Engine::Color UnlockMethodColor(eItemUnlockMethod i_Method) const
    {
        const auto found = UnlockMethodColors.find(i_Method);
        return found == UnlockMethodColors.end() ? Engine::Color::White() : found->second;
    }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("RarityColors", RarityColors);
        i_V.Optional("UnlockMethodColors", UnlockMethodColors);
    }
};
} // namespace KestruneSDKSlim::Shop
