#include "app/headless/Autoplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Pointer.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/gameplay/arena/Platform.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace StillStanding
{
using namespace KestruneSDKSlim;

Autoplay::Autoplay()
{
    // Moves the finger before the input manager samples it in the same physics step.
    SetExecutionOrder(eExecutionOrder::InputManager - 1);
}

void Autoplay::OnEnable()
{
    m_StateToken = LevelManager::OnStateChanged.Subscribe(
        [this](bool i_IsRed, float i_Duration)
        {
            m_IsRed = i_IsRed;
            if (i_IsRed)
                return;
            const float delay =
                GameConfig::Instance()->Customization.PlatformParameters.GreenHighlightAppearDelay;
            m_LitAt = Engine::Time::UnscaledTime() + std::max(0.0f, i_Duration - delay);
        });
}

void Autoplay::OnDisable()
{
    LevelManager::OnStateChanged.Unsubscribe(m_StateToken);
    Release();
}

void Autoplay::Press()
{
    if (m_IsPressing)
        return;
    m_IsPressing = true;
    Engine::Pointer::MoveTo(PressPoint);
    Engine::Pointer::Press(PressPoint);
}

void Autoplay::Release()
{
    if (!m_IsPressing)
        return;
    m_IsPressing = false;
    Engine::Pointer::Release();
}

void Autoplay::Steer(Engine::Vector2 i_ScreenDirection)
{
    Press();
    // The joystick's centre follows the finger; keep the finger at a full deflection from it.
    const Engine::Vector2 centre =
        InputManager::IsInstanceNull() ? PressPoint : InputManager::Instance()->JoystickPosition();
    Engine::Pointer::MoveTo(centre + i_ScreenDirection * DragPixels);
}

void Autoplay::FixedUpdate()
{
    if (LevelManager::IsInstanceNull() || GameManager::IsInstanceNull())
        return;
    LevelManager* level = LevelManager::Instance();
    Player* player = level->Player();
    const bool playing = GameManager::Instance()->GameState == eGameState::Playing;
    Engine::Rigidbody* body = player ? player->KickBody() : nullptr;
    if (!playing || !player || !body || player->IsDead() || player->IsBlockMove || player->IsKicked() ||
        !player->IsRecoveredAfterKick())
    {
        Release();
        return;
    }
    // A kick stops the run under a held finger; lift it so the next press starts again.
    if (m_IsPressing && !player->IsRunning())
        Release();

    const bool lit = m_IsRed || Engine::Time::UnscaledTime() >= m_LitAt;
    if (!lit || level->CorrectPlatforms().empty())
    {
        Release();
        return;
    }

    const Engine::Vector3 position = body->Position();
    const float half = GameConfig::Instance()->Levels.DistanceBetweenPlatforms * 0.5f;
    const Platform* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (const Platform* platform : level->CorrectPlatforms())
    {
        const Engine::Vector3 centre = platform->GetTransform().Position();
        const float distance = glm::length(Engine::Vector2(centre.x - position.x, centre.z - position.z));
        if (distance < nearestDistance)
        {
            nearestDistance = distance;
            nearest = platform;
        }
    }
    const Engine::Vector3 centre = nearest->GetTransform().Position();
    const Engine::Vector2 offset(centre.x - position.x, centre.z - position.z);
    const float safe = half * SafeFraction;
    if (std::abs(offset.x) <= safe && std::abs(offset.y) <= safe)
    {
        Release();
        return;
    }
    Steer(glm::normalize(offset));
}
} // namespace StillStanding
