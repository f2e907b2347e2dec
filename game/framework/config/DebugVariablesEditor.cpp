/*
 * Gates the developer switches in two steps: DebugMode() needs a debug build and its own flag, and
 * the other getters need DebugMode(). With m_DebugMode false, a true m_GodMode still reads false.
 */
#include "game/framework/config/DebugVariablesEditor.h"

#include "game/framework/config/DebugBuild.h"

namespace KestruneSDKSlim
{
bool DebugVariablesEditorBase::DebugMode() const
{
    return IsDebugBuild() && m_DebugMode;
}

bool DebugVariablesEditorBase::GodMode() const
{
    return DebugMode() && m_GodMode;
}

bool DebugVariablesEditorBase::EmulateLowFPS() const
{
    return DebugMode() && m_EmulateLowFPS;
}

bool DebugVariablesEditorBase::ShowFPSCounter() const
{
    return DebugMode() && m_ShowFPSCounter;
}

bool DebugVariablesEditorBase::ShowGameLoopButtons() const
{
    return DebugMode() && m_ShowGameLoopButtons;
}
} // namespace KestruneSDKSlim
