#pragma once

#include <string>

namespace KestruneSDKSlim::Collectable
{
// An amount as a counter shows it: 10000 and above abbreviated with k or M ("15.5k", "1.23M"),
// rounded half away from zero with trailing zeros dropped; smaller and negative amounts in plain
// digits. The decimal separator is a point.
std::string hideBigNumber(int i_Amount);
} // namespace KestruneSDKSlim::Collectable
