#pragma once

#include <string>
#include <string_view>

namespace Engine
{
class Text;
}

namespace KestruneSDKSlim::Collectable
{
// How a counter, sender or earn message writes an amount into its text element: with a format, the
// text element's authored text (captured the first time, e.g. "x{0}") is the pattern.
struct AmountText
{
    // Writes i_Amount into io_Text: the plain digits without a format, else the captured pattern
    // (io_Format, taken from the text the first time) filled in.
    static void Show(Engine::Text& io_Text, std::string& io_Format, bool i_IsUseTextFormat,
                     bool i_IsHideBigNumbers, int i_Amount);
    // i_Format with its first "{0}" replaced by i_Amount (abbreviated when i_IsHideBigNumbers).
    static std::string Format(std::string_view i_Format, int i_Amount, bool i_IsHideBigNumbers);
};
} // namespace KestruneSDKSlim::Collectable
