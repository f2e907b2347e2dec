/*
 * Turns variable frame times into whole physics steps by carrying unspent scaled time over in an
 * accumulator, then runs the once-per-frame phases in a fixed order.
 */
#include "engine/core/FrameLoop.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace Engine
{
void FrameLoop::Tick(float i_UnscaledDelta)
{
    Time::BeginFrame(i_UnscaledDelta);
    m_Scenes->BeginFrame();

    m_FixedAccumulator += Time::DeltaTime();
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    // A small tolerance keeps 1/60 s frames on a 50 Hz step from drifting by float error.
    while (m_FixedAccumulator + 1e-7 >= step && steps < k_MaxPhysicsStepsPerFrame)
    {
        Time::SetInFixedStep(true);
        m_Scenes->FixedUpdate();
        m_OnPhysicsStep.Raise();
        Time::SetInFixedStep(false);
        m_FixedAccumulator -= step;
        ++steps;
    }
    // With a 0.02 step, a backlog of 0.5 runs 8 steps and leaves 0.34, which is dropped; a
    // remainder of one step or less is kept.
    if (steps == k_MaxPhysicsStepsPerFrame && m_FixedAccumulator > step)
        m_FixedAccumulator = 0.0;

    m_Scenes->Update();
    m_OnAfterUpdate.Raise();
    m_Scenes->LateUpdate();
    m_OnEndOfFrame.Raise();
    m_Scenes->EndFrame();
}

void FrameLoop::RunFrames(int i_Frames, float i_FrameSeconds)
{
    for (int i = 0; i < i_Frames; ++i)
        Tick(i_FrameSeconds);
}
} // namespace Engine
