#include "app/windowed/WindowedSession.h"

#include "app/Runtime.h"
#include "app/headless/HeadlessSetup.h"
#include "app/windowed/DeveloperKeys.h"
#include "engine/ads/AdSdkBinding.h"
#include "engine/platform/StopSignals.h"
#include "engine/platform/Window.h"
#include "engine/ui/UiRenderer.h"
#include "game/scene/GameSceneAssembly.h"

#include <cstdio>
#include <iostream>

namespace StillStanding
{
namespace
{
// The interface of the main scene manager, drawn on top of each 3D frame. One builder for the
// whole run, so a steady interface builds its frames without allocating.
void BuildInterface(Engine::UiDrawList& o_List)
{
    static Engine::UiRenderer s_Builder;
    if (const Engine::SceneManager* scenes = Engine::SceneManager::Main())
        s_Builder.Build(*scenes, o_List);
}

constexpr int k_DefaultScreenshotFrames = 60;
constexpr float k_SimulatedFrameSeconds = 1.0f / 60.0f;
} // namespace

WindowedSession::WindowedSession(Runtime& i_Runtime, const LaunchOptions& i_Options)
    : m_Runtime(i_Runtime), m_Options(i_Options), m_LaunchAd(i_Options.ShowAd)
{
}

WindowedSession::~WindowedSession()
{
    Engine::Window& window = m_Runtime.Window();
    if (m_AdOverlay)
    {
        window.OnKeyPressed().Unsubscribe(m_KeyToken);
        window.SetPointerInterceptor({});
    }
    if (m_Driver && m_Options.Levels > 0)
        std::printf("%s\n",
                    FormatSummaryLine(m_Reports, CoinBalance(), SkinsOwned(),
                                      m_Options.Autoplay ? AutoplayModeName(m_Options.AutoplayMode) : nullptr)
                        .c_str());
}

bool WindowedSession::Start()
{
    if (!m_Renderer.Initialize())
    {
        std::cerr << "still-standing: cannot draw in this window: " << m_Renderer.LastError() << "\n";
        return false;
    }

    Engine::SceneManager& scenes = m_Runtime.Scenes();
    // A player's start shows the loader's progress bar while the game scene loads; driven and
    // screenshot runs start in the game scene, so their frames do not depend on load timing.
    const bool interactive =
        !m_Options.Autoplay && m_Options.Levels < 1 && m_Options.Frames <= 0 && m_Options.Screenshot.empty();
    scenes.LoadScene(interactive ? k_LoaderSceneName : k_GameSceneName);

    // A self-playing or counted run starts its levels itself.
    if (m_Options.Autoplay || m_Options.Levels > 0)
    {
        m_Driver = &scenes.ActiveScene().CreateObject("Level Driver").AddComponent<LevelDriver>();
        m_Driver->OnLevelFinished = [this](const LevelReport& i_Report)
        {
            m_Reports.push_back(i_Report);
            std::printf("%s\n", FormatLevelLine(i_Report).c_str());
            std::fflush(stdout);
        };
        DescribeLevels(*m_Driver);
        m_Driver->Seed = m_Options.Seed;
    }
    if (m_Options.Autoplay)
    {
        AddAutoplay(scenes, m_Options.AutoplayMode, m_Options.Seed);
        AddShopPlayer(scenes, *m_Driver, m_Options.Seed);
        AddEndScreenPlayer(*m_Driver);
    }

    m_AdOverlay = std::make_unique<AdOverlay>();
    Engine::Window& window = m_Runtime.Window();
    window.SetPointerInterceptor([this](Engine::ePointerPhase i_Phase, Engine::Vector2 i_At)
                                 { return m_AdOverlay->TakePointer(i_Phase, i_At); });
    m_KeyToken = window.OnKeyPressed().Subscribe(
        [this](char i_Key)
        {
            if (!m_AdOverlay->IsCoveringGame())
                RunDeveloperKey(i_Key);
        });

    // A screenshot run steps the simulated clock so the same seed frames the same picture.
    m_Screenshot = !m_Options.Screenshot.empty();
    m_FrameLimit = m_Screenshot ? (m_Options.Frames > 0 ? m_Options.Frames : k_DefaultScreenshotFrames)
                                : m_Options.Frames;
    m_Last = Clock::now();
    m_Started = m_Last;
    m_FrameStart = m_Last;
    return true;
}

// A stop signal ends the run at the end of a frame, like the close button.
bool WindowedSession::Stopping() const
{
    return m_Runtime.Window().QuitRequested() || Engine::StopSignals::Received() != 0;
}

WindowedSession::eFrame WindowedSession::Frame()
{
    Engine::Window& window = m_Runtime.Window();
    if (m_Finished || Stopping())
        return eFrame::Finished;
    window.PumpEvents();
    if (Stopping())
        return eFrame::Finished;
    const Clock::time_point now = Clock::now();
    const float elapsed = std::chrono::duration<float>(now - m_Last).count();
    m_Last = now;
    m_FrameStart = now;
    // While the window is away the game stands still and nothing is drawn; a screenshot run
    // steps on regardless. Behind a full-screen ad the game stands still too, but the window
    // goes on drawing its last frame.
    const bool focused = (window.HasFocus() && !m_Held) || m_Screenshot;
    if (focused && m_MaxFixedSteps > 0 && !m_Screenshot)
    {
        if (TickFixedSteps(elapsed))
            m_VisualSeconds = static_cast<float>(m_FixedSteps) * k_SimulatedFrameSeconds;
    }
    else if (m_Runtime.Frame(m_Screenshot ? k_SimulatedFrameSeconds : elapsed, focused))
        m_VisualSeconds = m_Screenshot ? static_cast<float>(m_Frames + 1) * k_SimulatedFrameSeconds
                                       : std::chrono::duration<float>(now - m_Started).count();
    if (!focused)
        return eFrame::Away;
    ++m_Frames;
    Draw();

    if (m_Screenshot && m_Frames >= m_FrameLimit)
    {
        m_Finished = true;
        if (!WriteScreenshot())
            m_ExitCode = 1;
        return eFrame::Finished;
    }
    window.SwapBuffers();
    if ((m_FrameLimit > 0 && m_Frames >= m_FrameLimit) ||
        (m_Driver && m_Options.Levels > 0 && m_Driver->FinishedLevels() >= m_Options.Levels))
        m_Finished = true;
    return m_Finished ? eFrame::Finished : eFrame::Drawn;
}

bool WindowedSession::TickFixedSteps(float i_Elapsed)
{
    m_UnsteppedSeconds += i_Elapsed;
    int steps = static_cast<int>(m_UnsteppedSeconds / k_SimulatedFrameSeconds);
    if (steps > m_MaxFixedSteps)
    {
        steps = m_MaxFixedSteps;
        m_UnsteppedSeconds = 0.0f;
    }
    else
        m_UnsteppedSeconds -= static_cast<float>(steps) * k_SimulatedFrameSeconds;
    bool ticked = false;
    for (int i = 0; i < steps; ++i)
    {
        if (!m_Runtime.Frame(k_SimulatedFrameSeconds, true))
            continue;
        ticked = true;
        ++m_FixedSteps;
    }
    return ticked;
}

void WindowedSession::Hold(bool i_Away)
{
    if (i_Away == m_Held)
        return;
    m_Held = i_Away;
    if (i_Away)
        m_Runtime.Frame(0.0f, false);
    m_Last = Clock::now();
}

void WindowedSession::Draw()
{
    Engine::Window& window = m_Runtime.Window();
    m_Renderer.BeginFrame(window.DrawableWidth(), window.DrawableHeight());
    m_Renderer.RenderScene(m_Runtime.Scenes(), m_VisualSeconds);
    m_Ui.Clear();
    BuildInterface(m_Ui);
    m_Renderer.DrawUi(m_Ui);
    m_LaunchAd.Update();
    m_AdOverlay->Update(Engine::BoundAdSdk());
    m_AdOverlay->Build(m_AdUi);
    m_Renderer.DrawUi(m_AdUi);
}

bool WindowedSession::WriteScreenshot()
{
    if (const std::uint32_t glError = m_Renderer.TakeGlError(); glError != 0)
        std::cerr << "still-standing: OpenGL error " << glError << " while drawing\n";
    std::string error;
    if (!Engine::WritePng(m_Options.Screenshot.string(), m_Renderer.FrameWidth(), m_Renderer.FrameHeight(),
                          m_Renderer.ReadPixels(), &error))
    {
        std::cerr << "still-standing: " << error << "\n";
        return false;
    }
    return true;
}
} // namespace StillStanding
