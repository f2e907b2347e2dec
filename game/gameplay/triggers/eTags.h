#pragma once

#include <string_view>

namespace KestruneSDKSlim
{
// The scene's object tags; each value's name is the tag string.
enum class eTags
{
    Untagged,
    Player,
    Bot,
    Platform,
    Weapon,
    Water,
};

constexpr std::string_view ToString(eTags i_Tag)
{
    switch (i_Tag)
    {
    case eTags::Untagged:
        return "Untagged";
    case eTags::Player:
        return "Player";
    case eTags::Bot:
        return "Bot";
    case eTags::Platform:
        return "Platform";
    case eTags::Weapon:
        return "Weapon";
    case eTags::Water:
        return "Water";
    }
    return "";
}
} // namespace KestruneSDKSlim
