#pragma once

#include <cstdint>

namespace Engine
{
// Which object layers (GameObject::Layer) a camera draws: one bit per layer 0..31.
using LayerMask = std::uint32_t;

inline constexpr LayerMask k_EveryLayer = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int i_Layer)
{
    return i_Layer >= 0 && i_Layer < 32 ? LayerMask{1} << i_Layer : LayerMask{0};
}

// A layer outside 0..31 has no bit of its own: only the mask of every layer draws it, so such an
// object stays where it was before masks existed, in the main view.
constexpr bool IsLayerInMask(LayerMask i_Mask, int i_Layer)
{
    return i_Mask == k_EveryLayer || (i_Mask & LayerBit(i_Layer)) != 0;
}
} // namespace Engine
