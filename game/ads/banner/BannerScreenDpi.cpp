/*
 * Replaces a zero, negative, infinite or NaN screen dpi with the 160 baseline before banner
 * heights are computed from it.
 */
#include "game/ads/banner/BannerScreenDpi.h"

#include "engine/core/Screen.h"

#include <cmath>

namespace KestruneSDKSlim
{
namespace
{
constexpr float k_BaselineDpi = 160.0f;
}

float BannerScreenDpi()
{
    const float dpi = Engine::Screen::Dpi();
    return std::isfinite(dpi) && dpi > 0.0f ? dpi : k_BaselineDpi;
}
} // namespace KestruneSDKSlim
