#pragma once

#include "engine/core/Event.h"

namespace Engine
{
class SceneManager;

// One frame of the world, driven by its host (the desktop loop, a test, a browser callback):
// frame start (scene activation, Start), the physics steps at a fixed rate on scaled time,
// Update, the after-update systems (tweens), LateUpdate, end of frame (deferred destruction).
// Nothing here blocks or sleeps: pacing to a frame rate is the host's business.
class FrameLoop
{
public:
    explicit FrameLoop(SceneManager& i_Scenes) : m_Scenes(&i_Scenes) {}

    void Tick(float i_UnscaledDelta);
    // Headless runs: fixed simulated frames of 1/60 s.
    void RunFrames(int i_Frames, float i_FrameSeconds = 1.0f / 60.0f);

    // Systems hook in here. Physics steps the world after each FixedUpdate pass and delivers its
    // contacts; tweens advance after Update.
    EventSink<> OnPhysicsStep() { return m_OnPhysicsStep; }
    EventSink<> OnAfterUpdate() { return m_OnAfterUpdate; }
    EventSink<> OnEndOfFrame() { return m_OnEndOfFrame; }

    // A slow frame runs at most this many physics steps; the rest of the backlog is dropped.
    static constexpr int k_MaxPhysicsStepsPerFrame = 8;

private:
    SceneManager* m_Scenes;
    double m_FixedAccumulator = 0.0;
    Event<> m_OnPhysicsStep;
    Event<> m_OnAfterUpdate;
    Event<> m_OnEndOfFrame;
};
} // namespace Engine
