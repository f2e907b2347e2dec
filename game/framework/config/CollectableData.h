#pragma once

namespace KestruneSDKSlim
{
// One currency's definition. Its fields come with the collectables.
struct CollectableData
{
    template <typename V> void Visit(V&) {}
};
} // namespace KestruneSDKSlim
