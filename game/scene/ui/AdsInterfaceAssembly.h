#pragma once

namespace Engine
{
class Scene;
}

namespace KestruneSDKSlim
{
class AdsInterstitialPreview;
}

namespace StillStanding
{
// The ads canvas, drawn above the game's screens: the interstitial preview (a dim overlay with a
// big count), the backdrop strip behind the banner, the two dummy ad screens and the ads' debug
// shortcuts. Returns the preview, for the ads manager's InterstitialPreview.
KestruneSDKSlim::AdsInterstitialPreview& AssembleAdsInterface(Engine::Scene& i_Scene);
} // namespace StillStanding
