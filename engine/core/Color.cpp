/*
 * Turns hex colour text into float channels, filling a local array first so that a bad digit found
 * late leaves the caller's colour untouched.
 */
#include "engine/core/Color.h"

namespace Engine
{
namespace
{
int HexDigit(char i_Char)
{
    if (i_Char >= '0' && i_Char <= '9')
        return i_Char - '0';
    if (i_Char >= 'a' && i_Char <= 'f')
        return i_Char - 'a' + 10;
    if (i_Char >= 'A' && i_Char <= 'F')
        return i_Char - 'A' + 10;
    return -1;
}
} // namespace

bool ParseHexColor(std::string_view i_Text, Color& o_Color)
{
    if ((i_Text.size() != 7 && i_Text.size() != 9) || i_Text[0] != '#')
        return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters give c = 0 to 2 and nine give 0 to 3, so without a fourth pair alpha keeps
    // its 1.
    for (size_t c = 0; c * 2 + 1 < i_Text.size(); ++c)
    {
        const int hi = HexDigit(i_Text[1 + c * 2]);
        const int lo = HexDigit(i_Text[2 + c * 2]);
        if (hi < 0 || lo < 0)
            return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    o_Color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}
} // namespace Engine
