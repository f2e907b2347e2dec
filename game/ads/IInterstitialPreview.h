#pragma once

#include <functional>

namespace KestruneSDKSlim
{
// What the ads manager needs of the count-down shown before a real interstitial: it is opened with
// the action that shows the ad, which it runs at the end of its count.
class IInterstitialPreview
{
public:
    virtual ~IInterstitialPreview() = default;
    virtual void Show(std::function<void()> i_ShowAdCallback, std::function<void()> i_CloseCallback) = 0;
};
} // namespace KestruneSDKSlim
