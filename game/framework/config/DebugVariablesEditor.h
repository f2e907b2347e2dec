#pragma once

#include <string>

namespace Engine
{
class SceneManager;
}

namespace KestruneSDKSlim
{
// Developer switches. Every property reads false outside a debug build, whatever the file holds,
// so a shipped build cannot be put in god mode by its configuration.
class DebugVariablesEditorBase
{
public:
    bool DebugMode() const;
    bool GodMode() const;
    bool EmulateLowFPS() const;
    bool ShowFPSCounter() const;
    bool ShowGameLoopButtons() const;
    // The keyboard shortcuts toggle the buttons and the buttons clear themselves.
    void SetShowGameLoopButtons(bool i_Show) { m_ShowGameLoopButtons = i_Show; }

    // Called by the game manager's wake: creates the frame-rate counter and the game-loop buttons
    // from their templates when switched on. Nothing outside a debug build.
    void InitOnGameManagerAwakeEvent(Engine::SceneManager& i_Scenes) const;

    // Template names; empty for none.
    std::string FPSCounterTemplate;
    std::string GameLoopButtonsTemplate;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("m_DebugMode", m_DebugMode);
        i_V.Optional("m_GodMode", m_GodMode);
        i_V.Optional("m_EmulateLowFPS", m_EmulateLowFPS);
        i_V.Optional("m_ShowFPSCounter", m_ShowFPSCounter);
        i_V.Optional("FPSCounterTemplate", FPSCounterTemplate);
        i_V.Optional("m_ShowGameLoopButtons", m_ShowGameLoopButtons);
        i_V.Optional("GameLoopButtonsTemplate", GameLoopButtonsTemplate);
    }

private:
    bool m_DebugMode = false;
    bool m_GodMode = false;
    bool m_EmulateLowFPS = false;
    bool m_ShowFPSCounter = false;
    bool m_ShowGameLoopButtons = false;
};

class DebugVariablesEditor : public DebugVariablesEditorBase
{
};
} // namespace KestruneSDKSlim
