#include "game/economy/collectables/BigNumberFormat.h"

#include <cstdint>

namespace KestruneSDKSlim::Collectable
{
namespace
{
// i_Amount / i_Divisor with at most i_Decimals decimals. Done on integers: the quotient of a whole
// number by a power of ten is exact in decimal, which is what a decimal format rounds.
std::string AbbreviatedAmount(int i_Amount, int64_t i_Divisor, int i_Decimals, char i_Suffix)
{
    int64_t step = i_Divisor;
    for (int i = 0; i < i_Decimals; ++i)
        step /= 10;
    const int64_t scaled = (static_cast<int64_t>(i_Amount) + step / 2) / step;
    int64_t decimalsScale = 1;
    for (int i = 0; i < i_Decimals; ++i)
        decimalsScale *= 10;
    std::string text = std::to_string(scaled / decimalsScale);
    int64_t fraction = scaled % decimalsScale;
    int digits = i_Decimals;
    while (digits > 0 && fraction % 10 == 0)
    {
        fraction /= 10;
        --digits;
    }
    if (digits > 0)
    {
        std::string fractionText = std::to_string(fraction);
        text += '.' + std::string(static_cast<size_t>(digits) - fractionText.size(), '0') + fractionText;
    }
    return text + i_Suffix;
}
} // namespace

std::string hideBigNumber(int i_Amount)
{
    if (i_Amount >= 100'000'000)
        return AbbreviatedAmount(i_Amount, 1'000'000, 1, 'M');
    if (i_Amount >= 1'000'000)
        return AbbreviatedAmount(i_Amount, 1'000'000, 2, 'M');
    if (i_Amount >= 100'000)
        return AbbreviatedAmount(i_Amount, 1'000, 1, 'k');
    if (i_Amount >= 10'000)
        return AbbreviatedAmount(i_Amount, 1'000, 2, 'k');
    return std::to_string(i_Amount);
}
} // namespace KestruneSDKSlim::Collectable
