/*
 * Turns a type's mangled name into readable text with dots between the scopes, or works on the raw
 * name when demangling fails.
 */
#include "game/framework/managers/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace KestruneSDKSlim
{
std::string FullTypeName(const std::type_info& i_Type)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must go to free; raw may point into it and
    // is read before it is released.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(i_Type.name(), nullptr, nullptr, &status),
                                                     std::free);
    const std::string_view raw = status == 0 && demangled ? demangled.get() : i_Type.name();
    std::string name;
    name.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
    {
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':')
        {
            name += '.';
            ++i;
        }
        else
        {
            name += raw[i];
        }
    }
    return name;
}
} // namespace KestruneSDKSlim
