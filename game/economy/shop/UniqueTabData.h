#pragma once

#include "game/economy/shop/CheckNotNegative.h"
#include "game/economy/shop/ColorsData.h"
#include "game/framework/config/ConfigJson.h"

#include <string>

namespace KestruneSDKSlim::Shop
{
// The settings of one tab (one rarity) of a catalogue.
struct UniqueTabData
{
    // Filled by the catalogue from the tab's rarity and position; not authored.
    std::string Label;
    int Order = 0;
    // The tab offers a random unlock for one reward video, and then no coins for a video.
    bool IsRvUnlockRandom = true;
    int RandomSkinCost = 200;
    ColorsData Colors;

    // Coins given for one reward video; 0 when the video buys a random unlock instead.
    int CashPerRV() const { return IsRvUnlockRandom ? 0 : m_CashPerRV; }
    void SetCashPerRV(int i_Coins) { m_CashPerRV = i_Coins; }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("IsRvUnlockRandom", IsRvUnlockRandom);
        i_V.Required("m_CashPerRV", m_CashPerRV, CheckNotNegative{});
        i_V.Optional("RandomSkinCost", RandomSkinCost, CheckNotNegative{});
        i_V.Required("Colors", Colors);
    }

private:
    int m_CashPerRV = 0;
};
} // namespace KestruneSDKSlim::Shop
