#pragma once

#include <string_view>

namespace KestruneSDKSlim::Shop
{
// Which catalogue an item belongs to. The name is part of the stored keys: it is the key of the
// catalogue's selection and sits inside every item's identifier.
enum class eItemType
{
    Skin = 0,
    Weapon = 1,
};

constexpr std::string_view ItemTypeName(eItemType i_Type)
{
    switch (i_Type)
    {
    case eItemType::Skin:
        return "Skin";
    case eItemType::Weapon:
        return "Weapon";
    }
    return "Unknown";
}
} // namespace KestruneSDKSlim::Shop
