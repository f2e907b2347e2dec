/*
 * Checks the ad settings block of the game configuration in three ways: the dummy-ads switch, the
 * values it shares with the remote settings, and the ad unit ids. Each test builds a GameWorld
 * first and then reaches the configuration through the Instance() accessors. Writes made through
 * the block are followed to the other places that hold them: the change event, the remote value's
 * default and the stored preference.
 */
#include "GameWorld.h"
#include "RaiseCheck.h"
#include "engine/store/Prefs.h"
#include "game/framework/config/AdsMediation.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/config/GameSettings.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KestruneSDKSlim;

// Listeners may subscribe to the event, but code outside its owner must not be able to raise it;
// this fails the build if that becomes possible.
static_assert(!Raisable<decltype(AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent()), bool>);

// The event carries the flag itself, not the answer of UseDummyAdsOnDevice: in the first pass
// listeners hear true while the answer stays false, because the build is not a development one.
TEST(AdsMediationBlock, DummyAdsNeedTheFlagAndADevelopmentBuild)
{
    GameWorld world;
    AdsMediation& block = GameConfig::Instance()->AdsMediation;
    EXPECT_FALSE(block.m_UseDummyAdsOnDevice) << "the shipped configuration asks for real ads";
    std::vector<bool> heard;
    // Declared after heard, so it unsubscribes before the vector it writes to is destroyed.
    Engine::ScopedSubscription listen(AdsMediation::OnUseDummyAdsOnDeviceFromTestSuiteChangeEvent(),
                                      [&](bool i_Value) { heard.push_back(i_Value); });
    for (const bool development : {false, true})
    {
        AdsMediation::SetIsDevelopmentBuild(development);
        block.SetForceUseDummyAdsOnDevice(true);
        EXPECT_EQ(block.UseDummyAdsOnDevice(), development);
        block.ToggleForceUseDummyAdsOnDevice();
        EXPECT_FALSE(block.UseDummyAdsOnDevice());
    }
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

TEST(AdsMediationBlock, ItsAdSettingsAreTheRemoteValuesAndWritingOneAuthorsItsDefault)
{
    GameWorld world;
    AdsMediation& block = GameConfig::Instance()->AdsMediation;
    FirebaseRemoteConfig& remote = RemoteSettingsManager::Instance()->FirebaseRemoteConfig;
    EXPECT_TRUE(block.IsAdsEnabled());
    Engine::Prefs::SetInt("IsAdsEnabled", 0);
    EXPECT_FALSE(block.IsAdsEnabled()) << "read through, never copied";
    // One write must reach both the authored default and the stored preference.
    block.SetInterstitialCoolDown(25);
    EXPECT_EQ(remote.InterstitialCoolDown.DefaultValue(), 25);
    EXPECT_EQ(Engine::Prefs::GetInt("InterstitialCoolDown", -1), 25);
    block.SetIsBannerEnabled(true);
    EXPECT_TRUE(remote.IsBannerEnabled.DefaultValue());
    EXPECT_TRUE(block.IsBannerEnabled());
}

TEST(AdsMediationBlock, TheShippedSettingsNameEveryAdUnitAndThisPlatformUsesTheIOSOnes)
{
    GameWorld world(false);
    const GameSettings::AdsMediationBlock& ads = GameSettings::Instance()->AdsMediation;
    EXPECT_FALSE(ads.MAXSDKKey.empty());
    for (const std::string* id : {&ads.MAXBannerAdUnitIdAndroid, &ads.MAXBannerAdUnitIdIOS,
                                  &ads.MAXInterstitialAdUnitIdAndroid, &ads.MAXInterstitialAdUnitIdIOS,
                                  &ads.MAXRewardVideoAdUnitIdAndroid, &ads.MAXRewardVideoAdUnitIdIOS})
        EXPECT_FALSE(id->empty());
    // Addresses are compared, not text, so the check holds even if both platforms share an id; the
    // accessors must therefore return references to the fields.
    EXPECT_EQ(&ads.BannerAdUnitId(), &ads.MAXBannerAdUnitIdIOS);
    EXPECT_EQ(&ads.InterstitialAdUnitId(), &ads.MAXInterstitialAdUnitIdIOS);
    EXPECT_EQ(&ads.RewardVideoAdUnitId(), &ads.MAXRewardVideoAdUnitIdIOS);
}
