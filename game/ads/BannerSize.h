#pragma once

namespace KestruneSDKSlim
{
// The banner's height in screen pixels on a screen of i_ScreenHeightPixels at i_Dpi: 90, 50 or 32
// density-independent units by how tall the screen is, times dpi / 160, rounded halves to even.
int BannerHeightPixels(int i_ScreenHeightPixels, float i_Dpi);
} // namespace KestruneSDKSlim
