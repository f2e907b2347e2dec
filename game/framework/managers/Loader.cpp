/*
 * Loads a scene in the background behind a progress bar and holds back the switch until a delay
 * has passed. When the load reaches 0.9, StepLoad stops the bar and starts the timer; StepStop
 * later fills the bar and sets m_IsSwitchAllowed, which StepLoad acts on in the next frame.
 */
#include "game/framework/managers/Loader.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"

namespace KestruneSDKSlim
{
void Loader::Awake()
{
    m_LoadStep = eLoadStep::WaitOneFrame;
    m_ProgressRunning = true;
}

void Loader::Update()
{
    // The three routines run side by side, one step per frame each, in this order.
    StepLoad();
    StepProgress();
    StepStop();
}

void Loader::StepLoad()
{
    switch (m_LoadStep)
    {
    case eLoadStep::WaitOneFrame:
        m_Load = &GetSceneManager().LoadSceneAsync(SceneName, FramesToLoad);
        // Held back at once, so that a quick load cannot switch scenes before the delay ends.
        m_Load->AllowSceneActivation = false;
        m_LoadStep = eLoadStep::Loading;
        break;
    case eLoadStep::Loading:
        if (m_Load->IsDone())
        {
            m_LoadStep = eLoadStep::Done;
            break;
        }
        if (m_Load->Progress() >= 0.9f)
        {
            // Entered once; otherwise the timer would restart on every frame spent at 0.9 or
            // above.
            if (!m_IsInitStop)
            {
                m_IsInitStop = true;
                m_ProgressRunning = false;
                m_StopRunning = true;
                m_StopStartedAt = Engine::Time::GameTime();
            }
            if (m_IsSwitchAllowed)
                m_Load->AllowSceneActivation = true;
        }
        break;
    case eLoadStep::Done:
        break;
    }
}

void Loader::StepProgress()
{
    if (!m_ProgressRunning || !Slider)
        return;
    // Moves by frames, not by real progress: from 0 it takes about 90 frames to reach 0.9.
    if (Slider->Value() < 0.9f)
        Slider->SetValue(Slider->Value() + 0.01f);
    else
        m_ProgressRunning = false;
}

void Loader::StepStop()
{
    if (!m_StopRunning || Engine::Time::GameTime() - m_StopStartedAt < DelayToSwitchScene)
        return;
    m_StopRunning = false;
    if (Slider)
        Slider->SetValue(1.0f);
    m_IsSwitchAllowed = true;
}
} // namespace KestruneSDKSlim
