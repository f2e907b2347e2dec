#pragma once

namespace KestruneSDKSlim
{
// Screen-resolution presets of the debug tools; none are needed at run time yet.
struct ResolutionsData
{
    template <typename V> void Visit(V&) {}
};
} // namespace KestruneSDKSlim
