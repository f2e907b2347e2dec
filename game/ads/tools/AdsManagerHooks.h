#pragma once

namespace KestruneSDKSlim
{
class IMediationNetwork;

// What the ads' own screens and developer tools ask of the scene's ads manager. Each answers
// "nothing" (none, false) when the scene has no ads manager.
namespace AdsManagerHooks
{
// The network adapter the ads manager has bound.
IMediationNetwork* BoundMediationNetwork();
// The developer requests: a reward video with placement "Debug", an interstitial shown at once
// (through the preview), ignoring pacing. False when there is no manager to ask.
bool ShowRewardVideoDebug();
bool ShowInterstitialNow();
// The manager's availability of each kind.
bool IsRewardVideoLoaded();
bool IsInterstitialLoaded();
} // namespace AdsManagerHooks
} // namespace KestruneSDKSlim
