/*
 * Picks the banner's height class from the screen's height in density-independent units.
 */
#include "game/ads/BannerSize.h"

#include "engine/core/Random.h"

namespace KestruneSDKSlim
{
int BannerHeightPixels(int i_ScreenHeightPixels, float i_Dpi)
{
    // At 320 dpi the density is 2: 1920 pixels exceed 1440, so 90 units become 180 pixels.
    const float density = i_Dpi / 160.0f;
    const float height = static_cast<float>(i_ScreenHeightPixels);
    float units = 32.0f;
    if (height > 720.0f * density)
        units = 90.0f;
    else if (height > 400.0f * density)
        units = 50.0f;
    return Engine::RoundToInt(density * units);
}
} // namespace KestruneSDKSlim
