#include "game/framework/managers/TypeName.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace KestruneSDKSlim
{
std::string FullTypeName(const std::type_info& i_Type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(i_Type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : i_Type.name();
    for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}
} // namespace KestruneSDKSlim
