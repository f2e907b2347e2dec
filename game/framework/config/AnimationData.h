#pragma once

namespace KestruneSDKSlim
{
// The collect-animation settings. Their fields come with the collectable animations.
struct AnimationData
{
    template <typename V> void Visit(V&) {}
};
} // namespace KestruneSDKSlim
