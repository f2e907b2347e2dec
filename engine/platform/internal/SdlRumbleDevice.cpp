/*
 * Drives controller rumble through SDL and looks for the controller only when it is needed.
 * Construction just starts the subsystem; Rumble drops a handle whose controller has gone,
 * searches if none is held, and then sends the two strengths. The handle stays open between calls
 * until the destructor gives it back along with the subsystem.
 */
#include "engine/platform/internal/SdlRumbleDevice.h"

#include <SDL2/SDL.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{
Uint16 Strength(float i_Value)
{
    return static_cast<Uint16>(std::lround(std::clamp(i_Value, 0.0f, 1.0f) * 0xFFFF));
}
} // namespace

SdlRumbleDevice::SdlRumbleDevice()
{
    m_Initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_Initialised)
        spdlog::warn("haptics: game controllers unavailable ({}); haptics are logged only", SDL_GetError());
}

SdlRumbleDevice::~SdlRumbleDevice()
{
    if (!m_Initialised)
        return;
    // When the program already shut SDL down, SDL closed the controller itself.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        return;
    if (m_Controller)
        SDL_GameControllerClose(m_Controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlRumbleDevice::Rumble(float i_Low, float i_High, float i_Seconds)
{
    if (!m_Initialised)
        return false;
    if (m_Controller && SDL_GameControllerGetAttached(m_Controller) != SDL_TRUE)
    {
        SDL_GameControllerClose(m_Controller);
        m_Controller = nullptr;
    }
    if (!m_Controller && !FindController())
        return false;
    // Negative durations count as zero; 0.25 s becomes 250.
    const auto milliseconds = static_cast<Uint32>(std::lround(std::max(i_Seconds, 0.0f) * 1000.0f));
    return SDL_GameControllerRumble(m_Controller, Strength(i_Low), Strength(i_High), milliseconds) == 0;
}

bool SdlRumbleDevice::FindController()
{
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i)
    {
        if (SDL_IsGameController(i) != SDL_TRUE)
            continue;
        // Rumble support can only be asked of an open controller, so each candidate is opened and
        // closed again if it has none.
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller)
            continue;
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE)
        {
            m_Controller = controller;
            return true;
        }
        SDL_GameControllerClose(controller);
    }
    return false;
}
} // namespace Engine
