#pragma once

#include "game/themes/eColorScheme_MaterialPropertyType.h"

#include <string>
#include <vector>

namespace KestruneSDKSlim
{
// One shader property a theme can drive, with the entry types that suit it (the first is the
// default for a new entry).
struct PropertiesIDList
{
    int PropertyID = 0;
    std::string Name;
    std::vector<eColorScheme_MaterialPropertyType> Types;
};
} // namespace KestruneSDKSlim
