/*
 * Instantiates each debug overlay by template name when its switch reads true.
 */
#include "engine/core/SceneManager.h"
#include "game/framework/config/DebugVariablesEditor.h"

#include <spdlog/spdlog.h>

namespace KestruneSDKSlim
{
namespace
{
void CreateOverlay(Engine::SceneManager& i_Scenes, const std::string& i_Template)
{
    // An empty name means no overlay was wanted and stays silent. A name that is set but not
    // registered logs a warning, and start-up goes on.
    if (i_Template.empty())
        return;
    if (const Engine::ObjectTemplate* overlay = i_Scenes.Templates().Find(i_Template))
        i_Scenes.Instantiate(*overlay);
    else
        spdlog::warn("debug overlay template \"{}\" is not registered", i_Template);
}
} // namespace

void DebugVariablesEditorBase::InitOnGameManagerAwakeEvent(Engine::SceneManager& i_Scenes) const
{
    if (ShowFPSCounter())
        CreateOverlay(i_Scenes, FPSCounterTemplate);
    if (ShowGameLoopButtons())
        CreateOverlay(i_Scenes, GameLoopButtonsTemplate);
}
} // namespace KestruneSDKSlim
