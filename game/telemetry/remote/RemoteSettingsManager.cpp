/*
 * Starts a remote fetch when analytics reports its service ready, and announces one outcome to
 * listeners. The fetch's completion and a delayed call race into the same completion method, where
 * a flag lets the first through and drops the rest. Both callbacks hold a handle instead of a bare
 * pointer, so they do nothing once the manager is gone. The value set is initialised at wake and
 * can be read without waiting for any of this.
 */
#include "game/telemetry/remote/RemoteSettingsManager.h"

#include "engine/core/Assert.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "game/framework/config/GameSettings.h"
#include "game/framework/gameloop/TweenIDs.h"
#include "game/telemetry/analytics/AnalyticsManager.h"

namespace KestruneSDKSlim
{
float RemoteSettingsManager::FirebaseRemoteConfigTimeout()
{
    const GameSettings* settings = GameSettings::Instance();
    KS_CHECK(settings, "the settings asset is provided before the scene loads");
    return settings->RemoteSettings.FirebaseRemoteConfigTimeout;
}

const FirebaseRemoteConfig& RemoteSettingsManager::Values()
{
    if (const RemoteSettingsManager* manager = FindInstance())
        return manager->FirebaseRemoteConfig;
    // The fallback is built on first use and lives until the program ends, so the returned
    // reference stays valid. Init is not run on it: it flushes nothing and its ConfigDefaults
    // stays empty.
    static const KestruneSDKSlim::FirebaseRemoteConfig s_BuiltIn;
    return s_BuiltIn;
}

void RemoteSettingsManager::OnAwakeEvent()
{
    Singleton<RemoteSettingsManager>::OnAwakeEvent();
    FirebaseRemoteConfig.Init();
}

void RemoteSettingsManager::OnEnable()
{
    Singleton<RemoteSettingsManager>::OnEnable();
    // While a token is held no second subscription is added; with two, one ready event would start
    // two fetches and two time-outs.
    if (m_IsDestroyed || m_FirebaseInitializedToken)
        return;
    m_FirebaseInitializedToken =
        AnalyticsManager::OnFirebaseInitializedEvent().Subscribe([this] { OnFirebaseInitialized(); });
}

void RemoteSettingsManager::OnDisable()
{
    Singleton<RemoteSettingsManager>::OnDisable();
    AnalyticsManager::OnFirebaseInitializedEvent().Unsubscribe(m_FirebaseInitializedToken);
}

void RemoteSettingsManager::OnDestroy()
{
    Singleton<RemoteSettingsManager>::OnDestroy();
    m_DelayedCompletion.Kill();
}

void RemoteSettingsManager::OnFirebaseInitialized()
{
    FirebaseRemoteConfig.OnFirebaseInitialized();
    // IgnoreRemoteConfigInEditor only matters inside the authoring tool, where this game never runs.
    FirebaseRemoteConfig.Fetch(
        [self = Engine::Handle<RemoteSettingsManager>(this)](bool i_IsUpdated)
        {
            if (RemoteSettingsManager* manager = self.Get())
                manager->onFirebaseRemotConfigUpdatedCompletion(i_IsUpdated);
        });
    // Listeners must never be left waiting on a fetch that does not answer. Real time, so a paused
    // game still gets its answer; the id spares it from the kill of a game reset.
    m_DelayedCompletion = Engine::TweenManager::Default()
                              .DelayedCall(
                                  FirebaseRemoteConfigTimeout(),
                                  [self = Engine::Handle<RemoteSettingsManager>(this)]
                                  {
                                      if (RemoteSettingsManager* manager = self.Get())
                                          manager->onFirebaseRemotConfigUpdatedCompletionDelayed();
                                  },
                                  true)
                              .SetId(TweenIDsBase::NoKillOnReset);
}

void RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletion(bool i_IsUpdated)
{
    if (m_IsFirebaseRemoteCalled)
        return;
    // Set before the event is raised, so a listener that asks IsFirebaseRemoteCalled sees true,
    // and a completion arriving from inside a listener is dropped instead of announced again.
    m_IsFirebaseRemoteCalled = true;
    m_DelayedCompletion.Kill();
    s_OnFirebaseRemotConfigUpdated.Raise(i_IsUpdated);
}

void RemoteSettingsManager::onFirebaseRemotConfigUpdatedCompletionDelayed()
{
    // A time-out reports false; if the fetch has already answered, the flag makes this call do
    // nothing.
    onFirebaseRemotConfigUpdatedCompletion(false);
}

void RemoteSettingsManager::DeleteAllStoredKeys()
{
    Engine::Prefs::DeleteAll();
}
} // namespace KestruneSDKSlim
