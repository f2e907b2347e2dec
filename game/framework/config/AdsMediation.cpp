/*
 * Forwards the ads settings to the remote value set and announces changes of the dummy-ads flag.
 * Getters read through RemoteSettingsManager::Values() on each call, while setters need a live
 * manager and otherwise do nothing, so a value just set is not certain to be read back. The flag
 * belongs to each object, but its event and the development-build switch are shared by the whole
 * process.
 */
#include "game/framework/config/AdsMediation.h"

#include "game/telemetry/remote/RemoteSettingsManager.h"

namespace KestruneSDKSlim
{
namespace
{
const FirebaseRemoteConfig& AdsRemoteValues()
{
    return RemoteSettingsManager::Values();
}

// Writes go to the scene's value set only: without a manager there is nothing to author.
template <typename T, typename Member> void AuthorAdsRemoteDefault(Member i_Member, const T& i_Value)
{
    // The member pointer picks which remote value to write, so one helper serves both the bool and
    // the int settings.
    if (RemoteSettingsManager* manager = RemoteSettingsManager::FindInstance())
        (manager->FirebaseRemoteConfig.*i_Member).SetToDefaultValue(i_Value, true);
}
} // namespace

void AdsMediation::SetForceUseDummyAdsOnDevice(bool i_Value)
{
    // The flag is stored before the event goes out, so a listener that reads this object sees the
    // new value. Setting the same value again still raises it. Listeners receive the raw flag:
    // outside a development build they can get true while UseDummyAdsOnDevice() returns false.
    m_UseDummyAdsOnDevice = i_Value;
    s_OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Raise(i_Value);
}

void AdsMediation::ToggleForceUseDummyAdsOnDevice()
{
    SetForceUseDummyAdsOnDevice(!m_UseDummyAdsOnDevice);
}

void AdsMediation::ResetProcessState()
{
    // Only the static state is reset; m_UseDummyAdsOnDevice keeps its value in existing objects.
    s_OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent.Clear();
    s_IsDevelopmentBuild = false;
}

bool AdsMediation::IsAdsEnabled() const
{
    return AdsRemoteValues().IsAdsEnabled.Value();
}
void AdsMediation::SetIsAdsEnabled(bool i_Value)
{
    AuthorAdsRemoteDefault(&FirebaseRemoteConfig::IsAdsEnabled, i_Value);
}
bool AdsMediation::IsBannerEnabled() const
{
    return AdsRemoteValues().IsBannerEnabled.Value();
}
void AdsMediation::SetIsBannerEnabled(bool i_Value)
{
    AuthorAdsRemoteDefault(&FirebaseRemoteConfig::IsBannerEnabled, i_Value);
}
bool AdsMediation::IsInterstitialEnabled() const
{
    return AdsRemoteValues().IsInterstitialEnabled.Value();
}
void AdsMediation::SetIsInterstitialEnabled(bool i_Value)
{
    AuthorAdsRemoteDefault(&FirebaseRemoteConfig::IsInterstitialEnabled, i_Value);
}
bool AdsMediation::IsRewardVideosEnabled() const
{
    return AdsRemoteValues().IsRewardVideosEnabled.Value();
}
void AdsMediation::SetIsRewardVideosEnabled(bool i_Value)
{
    AuthorAdsRemoteDefault(&FirebaseRemoteConfig::IsRewardVideosEnabled, i_Value);
}
int AdsMediation::InterstitialMinLevel() const
{
    return AdsRemoteValues().InterstitialMinLevel.Value();
}
void AdsMediation::SetInterstitialMinLevel(int i_Value)
{
    AuthorAdsRemoteDefault(&FirebaseRemoteConfig::InterstitialMinLevel, i_Value);
}
int AdsMediation::RewardVideoCoolDown() const
{
    return AdsRemoteValues().RewardVideoCoolDown.Value();
}
void AdsMediation::SetRewardVideoCoolDown(int i_Value)
{
    AuthorAdsRemoteDefault(&FirebaseRemoteConfig::RewardVideoCoolDown, i_Value);
}
int AdsMediation::InterstitialCoolDown() const
{
    return AdsRemoteValues().InterstitialCoolDown.Value();
}
void AdsMediation::SetInterstitialCoolDown(int i_Value)
{
    AuthorAdsRemoteDefault(&FirebaseRemoteConfig::InterstitialCoolDown, i_Value);
}
} // namespace KestruneSDKSlim
