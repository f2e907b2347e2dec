#pragma once

#include "engine/core/Event.h"
#include "game/framework/managers/Singleton.h"

namespace KestruneSDKSlim
{
// The analytics side of the game loop. This first version answers the level hooks by counting
// them and writing a debug line; the analytics services plug in behind the same calls.
class AnalyticsManager : public Singleton<AnalyticsManager>
{
public:
    AnalyticsManager();

    // The remote-configuration service is ready. Only OnFirebaseInitialized raises it.
    static Engine::EventSink<> OnFirebaseInitializedEvent() { return s_OnFirebaseInitializedEvent; }

    virtual void LevelLoaded();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelFailed();
    virtual void LevelContinued();
    void OnFirebaseInitialized() { s_OnFirebaseInitializedEvent.Raise(); }

    // How many times each hook was called in this run.
    struct HookCounts
    {
        int Loaded = 0, Started = 0, Completed = 0, Failed = 0, Continued = 0;
    };
    const HookCounts& Counts() const { return m_Counts; }

private:
    static inline Engine::Event<> s_OnFirebaseInitializedEvent;

    HookCounts m_Counts;
};
} // namespace KestruneSDKSlim
