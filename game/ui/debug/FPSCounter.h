#pragma once

#include "engine/core/Component.h"

namespace Engine
{
class Text;
}

namespace KestruneSDKSlim
{
// Shows the frames per second of the last half second of real time on its text.
class FPSCounter : public Engine::Component
{
public:
    static constexpr double k_SamplePeriod = 0.5;

    Engine::Text* Label = nullptr;
    float FramesPerSecond() const { return m_Fps; }
    // The frame time the count stands for, in milliseconds.
    float FrameMilliseconds() const { return m_Fps > 0.0f ? 1000.0f / m_Fps : 0.0f; }

protected:
    void Update() override;

private:
    double m_Elapsed = 0.0;
    int m_Frames = 0;
    float m_Fps = 0.0f;
};
} // namespace KestruneSDKSlim
