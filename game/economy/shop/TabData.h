#pragma once

#include "game/economy/shop/ShopJsonCodecs.h"
#include "game/economy/shop/TweenParameters.h"
#include "game/economy/shop/UniqueTabData.h"
#include "game/economy/shop/eItemRarity.h"

#include <map>

namespace KestruneSDKSlim::Shop
{
// The tab settings of one catalogue: one tab per rarity, and how a tab's colours change when it is
// activated or deactivated.
struct TabData
{
    struct AnimateTabParameters
    {
        TweenParameters ActivateColor;
        TweenParameters DeactivateColor;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("ActivateColor", ActivateColor);
            i_V.Required("DeactivateColor", DeactivateColor);
        }
    };

    std::map<eItemRarity, UniqueTabData> Tabs;
    AnimateTabParameters TabAnimationData;

    // The tab of a rarity, or nullptr when the catalogue has none.
    const UniqueTabData* Tab(eItemRarity i_Rarity) const
    {
        const auto found = Tabs.find(i_Rarity);
        return found == Tabs.end() ? nullptr : &found->second;
    }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("Tabs", Tabs);
        i_V.Required("TabAnimationData", TabAnimationData);
    }
};
} // namespace KestruneSDKSlim::Shop
