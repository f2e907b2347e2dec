#pragma once

namespace KestruneSDKSlim
{
// One coin sender's earn animation. Its fields come with the collectable animations.
struct EarnObjectUIAnimData
{
    template <typename V> void Visit(V&) {}
};
} // namespace KestruneSDKSlim
