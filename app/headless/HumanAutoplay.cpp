#include "app/headless/HumanAutoplay.h"

#include "engine/core/Time.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/gameplay/characters/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
Engine::Vector2 Turned(Engine::Vector2 i_Direction, float i_Degrees)
{
    const float radians = glm::radians(i_Degrees);
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * i_Direction.x - s * i_Direction.y, s * i_Direction.x + c * i_Direction.y};
}

float DegreesBetween(Engine::Vector2 i_A, Engine::Vector2 i_B)
{
    return glm::degrees(std::acos(std::clamp(glm::dot(i_A, i_B), -1.0f, 1.0f)));
}

bool Within(Engine::Vector2 i_Offset, float i_Half)
{
    return std::abs(i_Offset.x) <= i_Half && std::abs(i_Offset.y) <= i_Half;
}
} // namespace

HumanAutoplay::HumanAutoplay(uint64_t i_RunSeed) : m_Random(i_RunSeed ^ k_SeedSalt)
{
    // Moves the finger before the input manager samples it in the same physics step.
    SetExecutionOrder(eExecutionOrder::InputManager - 1);
}

void HumanAutoplay::OnEnable()
{
    m_NextLook = Engine::Time::UnscaledTime() + NextGap();
}

void HumanAutoplay::OnDisable()
{
    LetGo();
}

double HumanAutoplay::NextGap()
{
    return 1.0 / static_cast<double>(m_Random.Range(Person.LookRateMin, Person.LookRateMax));
}

void HumanAutoplay::LetGo()
{
    m_Finger.Release();
    m_Pending.clear();
    m_Decided = {};
    m_Holding.reset();
    m_Target.reset();
}

void HumanAutoplay::FixedUpdate()
{
    const double now = Engine::Time::UnscaledTime();
    const Player* player = SteerablePlayer();
    if (!player)
    {
        // Out of play (a level ended, the player died or is frozen): the finger leaves the game.
        if (m_Finger.IsPressing() || !m_Pending.empty())
            LetGo();
        return;
    }
    if (now >= m_NextLook)
    {
        Look(now, *player);
        m_NextLook = now + NextGap();
    }
    Act(now);
}

void HumanAutoplay::Look(double i_Now, const Player& i_Player)
{
    ++m_Looks;
    const Hand want = Want(i_Now, GlanceAtArena(i_Player));
    const bool changed = want.IsHeld != m_Decided.IsHeld ||
                         (want.IsHeld && DegreesBetween(want.Aim, m_Decided.Aim) > Person.ReaimDegrees);
    if (changed)
        Decide(i_Now, want);
}

HumanAutoplay::Hand HumanAutoplay::Want(double i_Now, const ArenaGlance& i_Glance)
{
    const Hand up;
    // Knocked down, or stopped under a held finger by a bump: lift it and start again once up.
    if (i_Glance.IsDown || (m_Holding && m_Pending.empty() && !i_Glance.IsRunning))
        return up;
    if (i_Glance.LitTargets.empty())
    {
        m_Target.reset();
        return up;
    }
    // Keeps to its target while it stays lit; otherwise the nearest one.
    const auto lit = [&](Engine::Vector2 i_Centre)
    {
        return std::any_of(i_Glance.LitTargets.begin(), i_Glance.LitTargets.end(),
                           [&](Engine::Vector2 c) { return glm::distance(c, i_Centre) < 0.01f; });
    };
    if (!m_Target || !lit(*m_Target))
    {
        float nearest = std::numeric_limits<float>::max();
        for (Engine::Vector2 centre : i_Glance.LitTargets)
            if (const float d = glm::distance(centre, i_Glance.Player); d < nearest)
            {
                nearest = d;
                m_Target = centre;
            }
    }
    const Engine::Vector2 offset = *m_Target - i_Glance.Player;
    const float distance = glm::length(offset);
    const float half = GameConfig::Required().Levels.DistanceBetweenPlatforms * 0.5f;
    const float speed = glm::length(i_Glance.Velocity);
    const Hand toTarget{true, distance > 1e-4f ? offset / distance : m_Decided.Aim};

    if (!m_Decided.IsHeld)
    {
        // Still sliding from the last release: see where it ends before judging.
        if (speed > Person.SettledSpeed && !i_Glance.IsRed)
            return up;
        return Within(offset, half * Person.StandFraction) ? up : toTarget;
    }
    if (i_Glance.IsRed && Within(offset, half * Person.StandFraction))
        return up;
    // Past the centre and still on the platform: let go now.
    const float ahead = speed > 1e-3f ? glm::dot(i_Glance.Velocity, offset) / speed : 0.0f;
    if (ahead <= 0.0f)
        return Within(offset, half * Person.StandFraction) ? up : toTarget;
    // About to pass near the centre before the next look could act: time the lift for then.
    const float arriveIn = ahead / speed;
    const Engine::Vector2 passes = i_Glance.Player + i_Glance.Velocity * arriveIn;
    const float horizon = Person.ReactionMax + 1.0f / Person.LookRateMin;
    if (arriveIn <= horizon && Within(*m_Target - passes, half * Person.AimFraction))
    {
        Hand timed = up;
        timed.Timed = i_Now + arriveIn + m_Random.Range(Person.ReleaseLateMin, Person.ReleaseLateMax);
        return timed;
    }
    return toTarget;
}

void HumanAutoplay::Decide(double i_Now, const Hand& i_Hand)
{
    m_Decided = i_Hand;
    Action action;
    action.Do = i_Hand;
    // Decisions reach the finger in the order they were made.
    const double reaction = m_Random.Range(Person.ReactionMin, Person.ReactionMax);
    action.At = std::max({i_Now + reaction, i_Hand.Timed, m_Pending.empty() ? 0.0 : m_Pending.back().At});
    if (i_Hand.IsHeld)
        action.Heading =
            Turned(i_Hand.Aim, m_Random.Range(-Person.HeadingNoiseDegrees, Person.HeadingNoiseDegrees));
    m_Pending.push_back(action);
}

void HumanAutoplay::Act(double i_Now)
{
    while (!m_Pending.empty() && m_Pending.front().At <= i_Now)
    {
        const Action action = m_Pending.front();
        m_Pending.pop_front();
        if (action.Do.IsHeld)
            m_Holding = action.Heading;
        else
        {
            m_Holding.reset();
            m_Finger.Release();
        }
    }
    // A held finger keeps its deflection while the joystick's centre settles under it.
    if (m_Holding)
        m_Finger.Steer(*m_Holding);
}
} // namespace StillStanding
