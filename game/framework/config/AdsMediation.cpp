#include "game/framework/config/AdsMediation.h"

namespace KestruneSDKSlim
{
void AdsMediation::SetForceUseDummyAdsOnDevice(bool i_Value)
{
    m_UseDummyAdsOnDevice = i_Value;
    s_OnUseDummyAdsOnDeviceChange.Raise(i_Value);
}

void AdsMediation::ToggleForceUseDummyAdsOnDevice()
{
    SetForceUseDummyAdsOnDevice(!m_UseDummyAdsOnDevice);
}
} // namespace KestruneSDKSlim
