#pragma once

namespace KestruneSDKSlim
{
// The shop block. Its fields come with the shop.
struct ShopParametersEditor
{
    template <typename V> void Visit(V&) {}
};
} // namespace KestruneSDKSlim
