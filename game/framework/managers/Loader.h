#pragma once

#include "engine/core/Component.h"

#include <string>

namespace Engine
{
class Slider;
class AsyncSceneLoad;
} // namespace Engine

namespace KestruneSDKSlim
{
// The first scene's component: loads the game scene in the background while a progress bar
// creeps to 0.9, holds, fills and then lets the game scene replace this one.
class Loader : public Engine::Component
{
public:
    std::string SceneName;
    Engine::Slider* Slider = nullptr;
    float DelayToSwitchScene = 2.0f;
    // How many frames the background load takes; a real device decides this itself.
    int FramesToLoad = 30;

    bool IsInitStop() const { return m_IsInitStop; }
    bool IsSwitchAllowed() const { return m_IsSwitchAllowed; }

protected:
    void Awake() override;
    void Update() override;

private:
    void StepLoad();
    void StepProgress();
    void StepStop();

    enum class eLoadStep
    {
        WaitOneFrame,
        Loading,
        Done
    };
    eLoadStep m_LoadStep = eLoadStep::WaitOneFrame;
    Engine::AsyncSceneLoad* m_Load = nullptr;
    bool m_ProgressRunning = true;
    bool m_StopRunning = false;
    double m_StopStartedAt = 0.0;
    bool m_IsInitStop = false;
    bool m_IsSwitchAllowed = false;
};
} // namespace KestruneSDKSlim
