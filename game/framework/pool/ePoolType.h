#pragma once

#include <string_view>

namespace KestruneSDKSlim
{
// Kinds of pooled objects. A kind's name is also its holder's name and the prefix of its
// objects' names, so the names below are part of the scene's layout.
enum class ePoolType
{
    CoinUI = 0,
    CollectableUI = 1,
    CollectableEarnMessage = 2,
    Platform = 3,
    Billboard = 4,
    Player = 5,
    Bot = 6,
    Weapon = 7,
};

constexpr std::string_view ToString(ePoolType i_Type)
{
    switch (i_Type)
    {
    case ePoolType::CoinUI:
        return "CoinUI";
    case ePoolType::CollectableUI:
        return "CollectableUI";
    case ePoolType::CollectableEarnMessage:
        return "CollectableEarnMessage";
    case ePoolType::Platform:
        return "Platform";
    case ePoolType::Billboard:
        return "Billboard";
    case ePoolType::Player:
        return "Player";
    case ePoolType::Bot:
        return "Bot";
    case ePoolType::Weapon:
        return "Weapon";
    }
    return "Unknown";
}
} // namespace KestruneSDKSlim
