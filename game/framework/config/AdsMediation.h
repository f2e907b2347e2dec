#pragma once

namespace KestruneSDKSlim
{
// The ads mediation settings. Their fields come with the ads manager.
struct AdsMediation
{
    template <typename V> void Visit(V&) {}
};
} // namespace KestruneSDKSlim
