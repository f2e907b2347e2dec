#pragma once

#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"
#include "game/framework/managers/Singleton.h"
#include "game/telemetry/remote/FirebaseRemoteConfig.h"

namespace KestruneSDKSlim
{
// Owns the remote value set and tells the game, once per run, whether fresh remote values came.
// Idle after its wake (values readable at once, from the store or their defaults); fetching once
// the remote service reports ready; announced after the first completion or the time-out, and
// final for the run.
class RemoteSettingsManager : public Singleton<RemoteSettingsManager>
{
public:
    using FirebaseRemoteConfigUpdatedEvent = Engine::Event<bool>;

    // Raised at most once per run: true when a fetch brought fresh values, false on time-out.
    static Engine::EventSink<bool> OnFirebaseRemotConfigUpdated() { return s_OnFirebaseRemotConfigUpdated; }

    // The remote service is ready: ask for a fetch and start the time-out.
    void OnFirebaseInitialized();
    // The fetch's completion. Only the first completion or time-out of the run is announced.
    void onFirebaseRemotConfigUpdatedCompletion(bool i_IsUpdated);
    bool IsFirebaseRemoteCalled() const { return m_IsFirebaseRemoteCalled; }

    // Authoring tools.
    void SetProductionMode() { FirebaseRemoteConfig.FetchTimeSpanHours = 6; }
    void SetTestMode() { FirebaseRemoteConfig.FetchTimeSpanHours = 0; }
    // Erases every stored key of the game, not only the remote values.
    void DeleteAllStoredKeys();

    // The value set the game reads: the scene manager's, or, in a scene without one, a set with the
    // built-in defaults over the same stored keys.
    static const KestruneSDKSlim::FirebaseRemoteConfig& Values();

    // How long a fetch may take before the announcement says no fresh values came; read from the
    // settings asset when the fetch starts.
    static float FirebaseRemoteConfigTimeout();
    // Skips the fetch inside the authoring tool. This game never runs there, so it asks every time.
    bool IgnoreRemoteConfigInEditor = false;
    KestruneSDKSlim::FirebaseRemoteConfig FirebaseRemoteConfig;

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline FirebaseRemoteConfigUpdatedEvent s_OnFirebaseRemotConfigUpdated;

    void onFirebaseRemotConfigUpdatedCompletionDelayed();

    bool m_IsFirebaseRemoteCalled = false;
    Engine::EventToken m_FirebaseInitializedToken;
    Engine::TweenHandle m_DelayedCompletion;
};
} // namespace KestruneSDKSlim
