#pragma once

#include <string>
#include <typeinfo>

namespace KestruneSDKSlim
{
// "KestruneSDKSlim.StorageManager": the full type name as the diagnostics and created objects
// show it.
std::string FullTypeName(const std::type_info& i_Type);
} // namespace KestruneSDKSlim
