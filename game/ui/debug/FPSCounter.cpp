/*
 * Averages the frame rate over sampling windows and refreshes the label once per window.
 */
#include "game/ui/debug/FPSCounter.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace KestruneSDKSlim
{
void FPSCounter::Update()
{
    m_Elapsed += Engine::Time::UnscaledDeltaTime();
    ++m_Frames;
    if (m_Elapsed < k_SamplePeriod)
        return;
    // 30 frames in 0.5 seconds give 60 FPS, which FrameMilliseconds turns into 16.7 ms.
    m_Fps = static_cast<float>(m_Frames / m_Elapsed);
    m_Elapsed = 0.0;
    m_Frames = 0;
    if (Label)
    {
        char text[48];
        std::snprintf(text, sizeof text, "%.0f FPS %.1f ms", m_Fps, FrameMilliseconds());
        Label->SetText(text);
    }
}
} // namespace KestruneSDKSlim
