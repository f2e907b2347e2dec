#include "app/headless/Finger.h"

#include "engine/core/Pointer.h"
#include "engine/core/Screen.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/input/InputManager.h"

#include <algorithm>

namespace StillStanding
{
using namespace KestruneSDKSlim;

Engine::Vector2 Finger::PressPoint() const
{
    return PressFraction * Engine::Vector2(static_cast<float>(Engine::Screen::Width()),
                                           static_cast<float>(Engine::Screen::Height()));
}

float Finger::DragPixels() const
{
    const float shorter = static_cast<float>(std::min(Engine::Screen::Width(), Engine::Screen::Height()));
    // A quarter beyond the radius: the following centre keeps the finger exactly on it.
    const GameConfig* config = GameConfig::Instance();
    const float radius = config ? config->Input.Joystick.Radius : 0.0f;
    return std::max(DragFraction * shorter, 1.25f * radius);
}

void Finger::Press()
{
    if (m_IsPressing)
        return;
    m_IsPressing = true;
    const Engine::Vector2 at = PressPoint();
    Engine::Pointer::MoveTo(at);
    Engine::Pointer::Press(at);
}

void Finger::Release()
{
    if (!m_IsPressing)
        return;
    m_IsPressing = false;
    Engine::Pointer::Release();
}

void Finger::Steer(Engine::Vector2 i_ScreenDirection)
{
    Press();
    // The joystick's centre follows the finger; keep the finger at a full deflection from it.
    const Engine::Vector2 centre =
        InputManager::IsInstanceNull() ? PressPoint() : InputManager::Instance()->JoystickPosition();
    Engine::Pointer::MoveTo(centre + i_ScreenDirection * DragPixels());
}
} // namespace StillStanding
