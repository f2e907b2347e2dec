/*
 * Runs RemoteSettingsManager with the analytics and storage managers and checks its stored values,
 * its flush by generation and its announcement. Run provides settings, builds a new scene and
 * wakes it; the analytics ready signal then starts a fetch, which ends by a completion call or by
 * the time-out. The fixture listens to the announcement and records each answer in m_Announced.
 * Prefs, the provided settings and the default tween manager are shared by the whole process, so
 * the fixture resets the process services before and after each test.
 */
#include "ProcessServices.h"
#include "RaiseCheck.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/ConfigLoader.h"
#include "game/framework/config/ConfigTestSupport.h"
#include "game/framework/config/GameSettingsData.h"
#include "game/framework/gameloop/TweenIDs.h"
#include "game/framework/storage/StorageManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"
#include "game/themes/ColorSchemeAsset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace KestruneSDKSlim;
using ConfigValue = FirebaseRemoteConfigBase::ConfigValue;

// The remote service's seams: announced by their managers alone.
static_assert(!Raisable<decltype(AnalyticsManager::OnFirebaseInitializedEvent())>);
// Checked while compiling: if outside code could raise this event, the file would not build. The
// bool tells listeners whether fresh values arrived.
static_assert(!Raisable<decltype(RemoteSettingsManager::OnFirebaseRemotConfigUpdated()), bool>);

namespace
{
// One run of the game with the managers this needs, woken in priority order as scene assembly
// wakes them. The in-process store survives between runs of one test, as a device keeps it.
class RemoteSettingsTest : public ::testing::Test
{
protected:
    RemoteSettingsTest() { ResetProcessServices(); }
    ~RemoteSettingsTest() override
    {
        // The scene goes first, so its managers are destroyed while the process-wide services are
        // still in place.
        m_Scenes.reset();
        ResetProcessServices();
    }

    // The build's settings as GameSettings.json gives them.
    static void ProvideSettings(const std::string& i_FlushDeviceConfig, float i_TimeOut = 3.0f)
    {
        // Goes through the real reader, so the two key names and their types are checked as well.
        // ASSERT_TRUE needs a function that returns nothing, which is why this one is void.
        const ConfigJson::Json document = {
            {"RemoteSettings",
             {{"FlushDeviceConfig", i_FlushDeviceConfig}, {"FirebaseRemoteConfigTimeout", i_TimeOut}}}};
        auto settings = ReadGameSettings(document, "GameSettings.json");
        ASSERT_TRUE(settings.IsOk()) << settings.Error();
        // Replaces whatever was provided before. A test can call this after a run to change the
        // settings under a manager that is already awake.
        SingletonAsset<GameSettings>::Provide(std::move(settings.Value()));
    }

    // i_FlushDeviceConfig: the generation this build ships.
    RemoteSettingsManager& Run(const std::string& i_FlushDeviceConfig = "1")
    {
        ProvideSettings(i_FlushDeviceConfig);
        return RunWithProvidedSettings();
    }

    // Destroys the scene of the run before and builds a new one, while Prefs stays as it was.
    // References and m_Analytics from an earlier run are dead after this call.
    RemoteSettingsManager& RunWithProvidedSettings()
    {
        m_Scenes.reset();
        m_Scenes.emplace();
        Engine::SceneManager::SetMain(&*m_Scenes);
        RemoteSettingsManager* remote;
        {
            // Holds back the wakes until the block ends. That leaves time to set the analytics
            // services below, and lets storage, though added last, wake at its own priority.
            Engine::SceneManager::WakeSuspension assembling(*m_Scenes);
            Engine::Scene& scene = m_Scenes->ActiveScene();
            Engine::GameObject& managers = scene.CreateObject("Managers");
            remote = &scene.CreateObject("RemoteSettings", &managers).AddComponent<RemoteSettingsManager>();
            m_Analytics = &scene.CreateObject("Analytics", &managers).AddComponent<AnalyticsManager>();
            // Only the owner of the ready signal here: no services, so none of its own delayed calls
            // share the remote settings' kept tween id.
            m_Analytics->AnalyticsServices = eAnalyticsServices::None;
            scene.CreateObject("Storage", &managers).AddComponent<StorageManager>();
        }
        // The block above has closed, so the caller gets a manager that is already awake.
        return *remote;
    }

    // Moves the tweens alone, with no scene frame and no real waiting. The two times are separate
    // so that a test can stop the game clock while real time goes on.
    static void Advance(float i_ScaledSeconds, float i_UnscaledSeconds)
    {
        Engine::TweenManager::Default().Update(i_ScaledSeconds, i_UnscaledSeconds);
    }

    // Optional, so a test can destroy the whole scene part-way and go on checking.
    std::optional<Engine::SceneManager> m_Scenes;
    AnalyticsManager* m_Analytics = nullptr;
    // The answers in order; comparing the whole list also proves that nothing was announced twice.
    // It is declared before the listener that fills it, so it outlives the subscription.
    std::vector<bool> m_Announced;
    Engine::ScopedSubscription m_Listener{RemoteSettingsManager::OnFirebaseRemotConfigUpdated(),
                                          [this](bool i_IsUpdated) { m_Announced.push_back(i_IsUpdated); }};
};

// The built-in defaults in collection order.
const std::vector<std::pair<std::string, ConfigValue>> k_BuiltInDefaults = {
    {"ConfigVersion", std::string("0.1")},
    {"MaxContinueAmount", 1},
    {"ABTestVersion", std::string()},
    {"IsAdsEnabled", true},
    {"IsBannerEnabled", false},
    {"IsInterstitialEnabled", false},
    {"InterstitalSessionStartEnabled", false},
    {"InterstitialLevelCompleteCounter", 0},
    {"InterstitialLevelFailedCounter", 0},
    {"InterstitialMinLevel", 0},
    {"IsRewardVideosEnabled", true},
    {"RewardVideoCoolDown", 0},
    {"InterstitialCoolDown", 0},
    {"IsTestSuiteEnabled", false},
    {"IsRateUsEnabled", true},
};
} // namespace

TEST_F(RemoteSettingsTest, FreshDeviceFlushesOnceAndReadsEveryDefault)
{
    RemoteSettingsManager& remote = Run();
    const FirebaseRemoteConfig& config = remote.FirebaseRemoteConfig;
    // The wake records the shipped generation, against which the next start compares its own.
    EXPECT_EQ(Engine::Prefs::GetString("FlushDeviceConfig"), "1");
    // Compares the order as well as the keys, types and values.
    EXPECT_EQ(config.ConfigDefaults, k_BuiltInDefaults);
    EXPECT_EQ(config.FetchTimeSpanHours, 6);
    for (const auto& [key, value] : k_BuiltInDefaults)
        EXPECT_FALSE(Engine::Prefs::HasKey(key)) << key << ": reading a default stores nothing";

    EXPECT_EQ(config.ConfigVersion.Value(), "0.1");
    EXPECT_EQ(config.MaxContinueAmount.Value(), 1);
    EXPECT_EQ(config.ABTestVersion.Value(), "");
    EXPECT_TRUE(config.IsAdsEnabled.Value());
    EXPECT_FALSE(config.IsBannerEnabled.Value());
    EXPECT_FALSE(config.IsInterstitialEnabled.Value());
    EXPECT_TRUE(config.IsRewardVideosEnabled.Value());
    EXPECT_FALSE(config.InterstitalSessionStartEnabled.Value());
    EXPECT_EQ(config.InterstitialLevelCompleteCounter.Value(), 0);
    EXPECT_EQ(config.InterstitialLevelFailedCounter.Value(), 0);
    EXPECT_EQ(config.InterstitialMinLevel.Value(), 0);
    EXPECT_EQ(config.RewardVideoCoolDown.Value(), 0);
    EXPECT_EQ(config.InterstitialCoolDown.Value(), 0);
    EXPECT_FALSE(config.IsTestSuiteEnabled.Value());
    EXPECT_TRUE(config.IsRateUsEnabled.Value());
    EXPECT_TRUE(m_Announced.empty()) << "nothing is announced without the service";
}

TEST_F(RemoteSettingsTest, StoredValuesHoldUntilANewGenerationShips)
{
    // Leaves generation "1" on the device. Without this first run, the next one would count as a
    // first start and flush the values stored below.
    Run();
    Engine::Prefs::SetInt("IsInterstitialEnabled", 1);
    Engine::Prefs::SetInt("InterstitialCoolDown", 30);
    Engine::Prefs::SetString("ConfigVersion", "ab-7");

    // Same generation: the stored values stand, and the defaults record them.
    FirebaseRemoteConfig& same = Run().FirebaseRemoteConfig;
    EXPECT_TRUE(same.IsInterstitialEnabled.Value());
    EXPECT_EQ(same.InterstitialCoolDown.Value(), 30);
    EXPECT_EQ(same.ConfigVersion.Value(), "ab-7");
    // Stops the test before the index below could reach past the end of a shorter list.
    ASSERT_EQ(same.ConfigDefaults.size(), 15u);
    // Index 5 is IsInterstitialEnabled in collection order. The stored integer 1 has to appear as
    // a bool, the type of the built-in default.
    EXPECT_EQ(same.ConfigDefaults[5], (std::pair<std::string, ConfigValue>("IsInterstitialEnabled", true)));

    // A build with another generation forgets them once, and only them.
    FirebaseRemoteConfig& next = Run("2").FirebaseRemoteConfig;
    // The reference "same" belongs to the scene this run replaced and must not be read from here
    // on.
    EXPECT_FALSE(next.IsInterstitialEnabled.Value());
    EXPECT_EQ(next.InterstitialCoolDown.Value(), 0);
    EXPECT_EQ(next.ConfigVersion.Value(), "0.1");
    EXPECT_EQ(next.ConfigDefaults, k_BuiltInDefaults);
    EXPECT_EQ(Engine::Prefs::GetString("FlushDeviceConfig"), "2");
    // Three runs so far, each counted as one launch. The flush removes the remote keys by name and
    // leaves the rest of the store alone.
    EXPECT_EQ(Engine::Prefs::GetInt("GameLaunchCount"), 3) << "keys of other parts survive the flush";

    // Stored after the flush, under the generation now on record, so another start with "2" has to
    // keep it.
    Engine::Prefs::SetInt("IsInterstitialEnabled", 1);
    EXPECT_TRUE(Run("2").FirebaseRemoteConfig.IsInterstitialEnabled.Value());
}

TEST_F(RemoteSettingsTest, FirstStartForgetsValuesStoredBeforeAnyGeneration)
{
    // No generation is on record here, which counts as different from the shipped "1", so both
    // values are dropped at the start.
    Engine::Prefs::SetInt("IsBannerEnabled", 1);
    Engine::Prefs::SetInt("MaxContinueAmount", 4);
    const FirebaseRemoteConfig& config = Run().FirebaseRemoteConfig;
    EXPECT_FALSE(config.IsBannerEnabled.Value());
    EXPECT_EQ(config.MaxContinueAmount.Value(), 1);
}

// Every read goes to the store; only a stored integer 1 reads true.
TEST_F(RemoteSettingsTest, BoolValuesReadTrueOnlyForAStoredOne)
{
    struct Case
    {
        std::optional<int> Stored;
        bool DefaultValue;
        bool Expected;
    };
    // A stored 2 or -1 reads false even when the default is true: once an integer is stored, the
    // default no longer counts. It decides when the key is absent.
    const Case cases[] = {
        {1, false, true},
        {0, true, false},
        {2, false, false},
        {2, true, false},
        {-1, true, false},
        {std::nullopt, true, true},
        {std::nullopt, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE((c.Stored ? std::to_string(*c.Stored) : std::string("absent")) + " default " +
                     (c.DefaultValue ? "true" : "false"));
        // Clears what the case before stored; otherwise the absent cases would read an old value.
        Engine::Prefs::DeleteAll();
        // Built before the store is written, so the result also shows that the value is looked up
        // at the read.
        FirebaseBoolValue value("SomeSwitch", c.DefaultValue);
        if (c.Stored)
            Engine::Prefs::SetInt("SomeSwitch", *c.Stored);
        EXPECT_EQ(value.Value(), c.Expected);
    }
    Engine::Prefs::SetString("SomeSwitch", "1");
    EXPECT_FALSE(FirebaseBoolValue("SomeSwitch", false).Value()) << "text is not an integer";
}

TEST_F(RemoteSettingsTest, TypedValuesWriteThroughAndAreNeverCached)
{
    FirebaseIntValue count("Count", 5);
    FirebaseFloatValue ratio("Ratio", 0.5f);
    FirebaseStringValue label("Label", "none");
    FirebaseBoolValue flag("Flag", true);

    count.SetValue(8);
    ratio.SetValue(1.25f);
    label.SetValue("b");
    flag.SetValue(false);
    EXPECT_EQ(Engine::Prefs::GetInt("Count"), 8);
    EXPECT_EQ(Engine::Prefs::GetFloat("Ratio"), 1.25f);
    EXPECT_EQ(Engine::Prefs::GetString("Label"), "b");
    // The fallback -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::Prefs::GetInt("Flag", -1), 0);

    Engine::Prefs::SetInt("Count", 9);
    EXPECT_EQ(count.Value(), 9) << "a value stored behind its back shows at the next read";

    // Another type under the key reads as the default.
    Engine::Prefs::SetString("Count", "9");
    // No conversion between number types: the integer 2 under a float key gives the default 0.5,
    // not 2.0.
    Engine::Prefs::SetInt("Ratio", 2);
    Engine::Prefs::SetInt("Label", 3);
    EXPECT_EQ(count.Value(), 5);
    EXPECT_EQ(ratio.Value(), 0.5f);
    EXPECT_EQ(label.Value(), "none");
}

TEST_F(RemoteSettingsTest, SetToDefaultValueStoresOnlyWhenAsked)
{
    FirebaseIntValue count("Count", 5);
    // With false, the default in memory changes and the store is left alone, so the read falls
    // through to 7.
    count.SetToDefaultValue(7, false);
    EXPECT_FALSE(Engine::Prefs::HasKey("Count"));
    EXPECT_EQ(count.Value(), 7);
    EXPECT_EQ(count.DefaultValue(), 7);

    count.SetToDefaultValue(2, true);
    // Here -1 would mean that nothing was written.
    EXPECT_EQ(Engine::Prefs::GetInt("Count", -1), 2);
    count.SetToDefaultValue(3, false);
    EXPECT_EQ(count.Value(), 2) << "the stored value wins over the default";

    // The in-memory base keeps its value itself.
    FirebaseGenericValueType<int> plain("Plain", 4);
    EXPECT_EQ(plain.Value(), 4);
    // The same call with true on the base type changes the value in memory and creates no key,
    // because storing belongs to the Firebase types.
    plain.SetToDefaultValue(6, true);
    EXPECT_EQ(plain.Value(), 6);
    EXPECT_FALSE(Engine::Prefs::HasKey("Plain"));
}

TEST_F(RemoteSettingsTest, InterstitialsAreTimeBasedWhenEitherCoolDownIsPositive)
{
    struct Case
    {
        int RewardVideoCoolDown;
        int InterstitialCoolDown;
        bool Expected;
    };
    const Case cases[] = {{0, 0, false}, {5, 0, true}, {0, 1, true}, {10, 20, true}, {-3, 0, false}};
    // A config of its own, with no manager. SetValue writes both keys in each case, so nothing is
    // left over from the one before. The -3 case shows that a negative cool-down counts as none.
    FirebaseRemoteConfig config;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.RewardVideoCoolDown) + "/" + std::to_string(c.InterstitialCoolDown));
        config.RewardVideoCoolDown.SetValue(c.RewardVideoCoolDown);
        config.InterstitialCoolDown.SetValue(c.InterstitialCoolDown);
        EXPECT_EQ(config.IsInterstitialTimeBased(), c.Expected);
    }
}

TEST_F(RemoteSettingsTest, ACompletedFetchIsAnnouncedOnceAndCancelsTheTimeOut)
{
    RemoteSettingsManager& remote = Run();
    // The ready signal starts the fetch and, with it, the three-second time-out.
    m_Analytics->OnFirebaseInitialized();
    Advance(1.0f, 1.0f);
    // The test plays the service here and reports the end of the fetch itself.
    remote.onFirebaseRemotConfigUpdatedCompletion(true);
    EXPECT_EQ(m_Announced, std::vector<bool>{true});
    // This check works because the analytics manager runs without services; a delayed call of its
    // own under the same id would keep it tweening.
    EXPECT_FALSE(Engine::TweenManager::Default().IsTweening(TweenIDsBase::NoKillOnReset));

    // Well past the three seconds, so a time-out left running would add a false to the list. The
    // second completion must be ignored too.
    Advance(10.0f, 10.0f);
    remote.onFirebaseRemotConfigUpdatedCompletion(false);
    EXPECT_EQ(m_Announced, std::vector<bool>{true});
    EXPECT_TRUE(remote.IsFirebaseRemoteCalled());
}

TEST_F(RemoteSettingsTest, TimeOutAnnouncesNoFreshValuesAndALateFetchIsIgnored)
{
    RemoteSettingsManager& remote = Run();
    m_Analytics->OnFirebaseInitialized();
    // Real time counts: a stopped game still gets its answer.
    Advance(0.0f, 2.9f);
    EXPECT_TRUE(m_Announced.empty());
    // Brings real time to 3.1 seconds, just past the limit, with the game clock still at zero.
    Advance(0.0f, 0.2f);
    EXPECT_EQ(m_Announced, std::vector<bool>{false});

    // The time-out was the answer for this fetch, so a completion after it changes nothing, even
    // with fresh values.
    remote.onFirebaseRemotConfigUpdatedCompletion(true);
    Advance(5.0f, 5.0f);
    EXPECT_EQ(m_Announced, std::vector<bool>{false});
}

// The generation and the time-out are authoring data of GameSettings.json; the shipped file gives
// the values the game has always used.
TEST_F(RemoteSettingsTest, TheShippedSettingsGiveGenerationOneAndAThreeSecondTimeOut)
{
    // The returned optional holds an error, so an empty one means the files were loaded.
    ASSERT_FALSE(LoadAndProvideConfigs(KestruneSDKSlim::Testing::ShippedConfigDir()).has_value());
    // Run would put the test's own settings over the shipped ones just loaded.
    RunWithProvidedSettings();
    EXPECT_EQ(Engine::Prefs::GetString("FlushDeviceConfig"), "1");
    m_Analytics->OnFirebaseInitialized();
    Advance(0.0f, 2.9f);
    EXPECT_TRUE(m_Announced.empty());
    Advance(0.0f, 0.2f);
    EXPECT_EQ(m_Announced, std::vector<bool>{false});
}

// Read when the fetch starts, not copied at the wake.
TEST_F(RemoteSettingsTest, TimeOutFollowsTheSettingsAndSurvivesAGameReset)
{
    Run();
    // The manager woke with 3.0 seconds. The check at 1.1 seconds passes if the new 1.0 is read
    // when the fetch starts; a copy from the wake would still be waiting.
    ProvideSettings("1", 1.0f);
    m_Analytics->OnFirebaseInitialized();
    // Stops the tweens as a game reset does. The time-out has to be on the exclusion list, or the
    // fetch would never get its answer.
    Engine::TweenManager::Default().KillAllExcept(TweenIDs::ExclusionList());
    Advance(0.0f, 1.1f);
    EXPECT_EQ(m_Announced, std::vector<bool>{false});
}

TEST_F(RemoteSettingsTest, ListensToTheServiceOnlyWhileEnabledAndNeverAfterDestruction)
{
    RemoteSettingsManager& remote = Run();
    remote.SetEnabled(false);
    m_Analytics->OnFirebaseInitialized();
    // Five seconds is longer than the time-out, so the silence shows that no fetch was started.
    Advance(5.0f, 5.0f);
    EXPECT_TRUE(m_Announced.empty());

    remote.SetEnabled(true);
    // The signal missed while disabled is not made up for, so it is raised again.
    m_Analytics->OnFirebaseInitialized();
    // Destroys the scene while the time-out is still pending. The tween manager lives on, so a
    // callback left in it would run in the next step on a dead manager.
    m_Scenes.reset();
    Advance(5.0f, 5.0f);
    EXPECT_TRUE(m_Announced.empty()) << "a destroyed manager announces nothing";
    // Asked through the static event, since m_Analytics no longer points to a live object. A count
    // of zero shows that the destroyed manager took its listener with it.
    EXPECT_EQ(AnalyticsManager::OnFirebaseInitializedEvent().ListenerCount(), 0u);
}
