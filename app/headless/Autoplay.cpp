#include "app/headless/Autoplay.h"

#include "app/headless/ArenaView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/gameplay/arena/Platform.h"
#include "game/gameplay/characters/Bot.h"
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
    m_StateToken = LevelManager::OnStateChanged().Subscribe(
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
    LevelManager::OnStateChanged().Unsubscribe(m_StateToken);
    m_Finger.Release();
}

namespace
{
// Distance to walk plus a cell's worth for every living bot near the platform.
float Score(const Platform& i_Platform, Engine::Vector3 i_From, const LevelManager& i_Level)
{
    const float pitch = GameConfig::Instance()->Levels.DistanceBetweenPlatforms;
    const Engine::Vector3 centre = i_Platform.GetTransform().Position();
    float score = glm::length(Engine::Vector2(centre.x - i_From.x, centre.z - i_From.z));
    for (const Bot* bot : i_Level.Bots())
    {
        const Engine::Rigidbody* body = bot->IsDead() ? nullptr : bot->KickBody();
        if (body && glm::length(Engine::Vector2(body->Position().x - centre.x,
                                                body->Position().z - centre.z)) < 0.75f * pitch)
            score += pitch;
    }
    return score;
}
} // namespace

// The way to step aside from the nearest running bot about to reach the player, or zero when
// none is coming.
Engine::Vector2 DodgeDirection(const LevelManager& i_Level, Engine::Vector2 i_Player)
{
    constexpr float k_LookAhead = 0.8f; // seconds of a bot's run considered
    constexpr float k_Clearance = 1.2f; // a pass closer than this would kick
    constexpr float k_Watch = 4.0f;     // bots farther away are ignored
    Engine::Vector2 away(0.0f);
    float closest = k_Clearance;
    for (const Bot* bot : i_Level.Bots())
    {
        const Engine::Rigidbody* body = bot->IsDead() || !bot->IsRunning() ? nullptr : bot->Body();
        if (!body)
            continue;
        const Engine::Vector2 offset = Engine::Vector2(body->Position().x, body->Position().z) - i_Player;
        const Engine::Vector2 velocity(body->Velocity().x, body->Velocity().z);
        const float speed2 = glm::dot(velocity, velocity);
        if (glm::length(offset) > k_Watch || speed2 < 1e-4f)
            continue;
        const float t = std::clamp(-glm::dot(offset, velocity) / speed2, 0.0f, k_LookAhead);
        const Engine::Vector2 nearest = offset + velocity * t;
        const float distance = glm::length(nearest);
        if (distance >= closest)
            continue;
        closest = distance;
        // Away from where the bot will pass; straight across its path when it comes head on.
        away =
            distance > 0.05f ? -nearest / distance : glm::normalize(Engine::Vector2(-velocity.y, velocity.x));
    }
    return away;
}

const Platform* Autoplay::ChooseTarget(Engine::Vector3 i_From) const
{
    const LevelManager& level = *LevelManager::Instance();
    const Platform* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Platform* platform : level.CorrectPlatforms())
    {
        const float score = Score(*platform, i_From, level);
        if (score < bestScore)
        {
            bestScore = score;
            best = platform;
        }
    }
    return best;
}

void Autoplay::FixedUpdate()
{
    Player* player = SteerablePlayer();
    if (!player || player->IsKicked() || !player->IsRecoveredAfterKick())
    {
        m_Finger.Release();
        return;
    }
    LevelManager* level = LevelManager::Instance();
    Engine::Rigidbody* body = player->KickBody();
    // A kick stops the run under a held finger; lift it so the next press starts again.
    if (m_Finger.IsPressing() && !player->IsRunning())
        m_Finger.Release();

    const Engine::Vector3 position = body->Position();
    const Engine::Vector2 here(position.x, position.z);
    const float half = GameConfig::Instance()->Levels.DistanceBetweenPlatforms * 0.5f;
    const Engine::Vector2 dodge = DodgeDirection(*level, here);

    const bool lit = m_IsRed || Engine::Time::UnscaledTime() >= m_LitAt;
    if (!lit || level->CorrectPlatforms().empty())
    {
        // Nothing to head for yet; only a bot about to run into the player moves it.
        if (dodge != Engine::Vector2(0.0f) && !m_IsRed)
            m_Finger.Steer(dodge);
        else
            m_Finger.Release();
        return;
    }

    const Platform* choice = ChooseTarget(position);
    // Keeps to its choice unless it is gone or, while there is still time, clearly worse: a finger
    // does not change its mind every step.
    const auto& targets = level->CorrectPlatforms();
    if (!m_Target || std::find(targets.begin(), targets.end(), m_Target) == targets.end())
        m_Target = choice;
    else if (!m_IsRed && choice != m_Target &&
             Score(*choice, position, *level) + half < Score(*m_Target, position, *level))
        m_Target = choice;
    const Engine::Vector3 centre = m_Target->GetTransform().Position();
    const Engine::Vector2 offset = Engine::Vector2(centre.x, centre.z) - here;

    // Step aside from a bot about to run into the player; in red only as far as the target allows.
    if (dodge != Engine::Vector2(0.0f))
    {
        const Engine::Vector2 after = dodge - offset;
        if (!m_IsRed || (std::abs(after.x) < half * 0.8f && std::abs(after.y) < half * 0.8f))
        {
            m_Finger.Steer(dodge);
            return;
        }
    }
    const float safe = half * SafeFraction;
    if (std::abs(offset.x) <= safe && std::abs(offset.y) <= safe)
    {
        m_Finger.Release();
        return;
    }
    m_Finger.Steer(glm::normalize(offset));
}
} // namespace StillStanding
