#pragma once

#include <string_view>

namespace KestruneSDKSlim::Shop
{
// The tab an item is shown in.
enum class eItemRarity
{
    Common = 0,
    Rare = 1,
    Epic = 2,
};

constexpr std::string_view ItemRarityName(eItemRarity i_Rarity)
{
    switch (i_Rarity)
    {
    case eItemRarity::Common:
        return "Common";
    case eItemRarity::Rare:
        return "Rare";
    case eItemRarity::Epic:
        return "Epic";
    }
    return "Unknown";
}
} // namespace KestruneSDKSlim::Shop
