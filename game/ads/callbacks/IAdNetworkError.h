#pragma once

#include <cstdint>
#include <string>

namespace KestruneSDKSlim
{
// An error a network reports: a code and a description.
class IAdNetworkError
{
public:
    IAdNetworkError() = default;
    IAdNetworkError(int32_t i_Code, std::string i_Description);
    // A code given as text is read as a decimal integer; text that is not one leaves the code 0.
    IAdNetworkError(const std::string& i_Code, std::string i_Description);

    int32_t getErrorCode() const { return code; }
    int32_t getCode() const { return code; }
    const std::string& getDescription() const { return description; }
    // "<code> : <description>"
    std::string ToString() const;

    std::string description;
    int32_t code = 0;
};
} // namespace KestruneSDKSlim
