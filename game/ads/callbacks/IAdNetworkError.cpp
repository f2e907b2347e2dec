/*
 * Holds an ad error's code and text, accepting the code as a number or as text, and joins them for
 * display.
 */
#include "game/ads/callbacks/IAdNetworkError.h"

#include <charconv>
#include <utility>

namespace KestruneSDKSlim
{
IAdNetworkError::IAdNetworkError(int32_t i_Code, std::string i_Description)
    : description(std::move(i_Description)), code(i_Code)
{
}

IAdNetworkError::IAdNetworkError(const std::string& i_Code, std::string i_Description)
    : description(std::move(i_Description))
{
    int32_t parsed = 0;
    const char* first = i_Code.data();
    const char* last = first + i_Code.size();
    // std::from_chars rejects a leading plus sign, so "+12" is parsed from its first digit.
    if (first != last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, parsed);
    // The whole text must be a number that fits: "", "12a" and an overflowing value all give 0.
    code = (ec == std::errc() && end == last && first != last) ? parsed : 0;
}

std::string IAdNetworkError::ToString() const
{
    return std::to_string(code) + " : " + description;
}
} // namespace KestruneSDKSlim
