/*
 * Writes amounts into text elements, either as plain digits or through a pattern.
 */
#include "game/economy/collectables/AmountText.h"

#include "engine/ui/Text.h"
#include "game/economy/collectables/BigNumberFormat.h"

namespace KestruneSDKSlim::Collectable
{
std::string AmountText::Format(std::string_view i_Format, int i_Amount, bool i_IsHideBigNumbers)
{
    const std::string amount = i_IsHideBigNumbers ? hideBigNumber(i_Amount) : std::to_string(i_Amount);
    std::string text(i_Format);
    // With "x{0}", 15500 gives "x15.5k" when abbreviated and "x15500" otherwise. A pattern without
    // "{0}" comes back unchanged.
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, amount);
    return text;
}

void AmountText::Show(Engine::Text& io_Text, std::string& io_Format, bool i_IsUseTextFormat,
                      bool i_IsHideBigNumbers, int i_Amount)
{
    if (!i_IsUseTextFormat)
    {
        io_Text.SetText(std::to_string(i_Amount));
        return;
    }
    // Captured before SetText overwrites the pattern; later calls must pass the same io_Format.
    if (io_Format.empty())
        io_Format = io_Text.GetText();
    io_Text.SetText(Format(io_Format, i_Amount, i_IsHideBigNumbers));
}
} // namespace KestruneSDKSlim::Collectable
