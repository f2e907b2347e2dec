#pragma once

namespace KestruneSDKSlim
{
// The dpi the banner's height is reckoned at: the screen's, or 160 (one pixel per
// density-independent unit) when the platform cannot tell, so an unknown dpi never gives a banner
// of no height.
float BannerScreenDpi();
} // namespace KestruneSDKSlim
