#pragma once

#include "app/headless/ArenaView.h"
#include "app/headless/Finger.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace StillStanding
{
// Plays the player in self-playing runs as a person would, through the pointer: it looks at the
// screen a few times a second and knows only what a look shows (the light, the lit targets, where
// the player is and how it moves); whatever it decides reaches the finger a reaction time later.
// It waits until the targets light, heads for the nearest one with an unsteady aim, lets go a
// little late, and tries again when it ends off the target or is knocked down. Every draw comes
// from its own source seeded from the run's seed, so the game's draws stay as they were and the
// same seed plays the same game.
class HumanAutoplay : public Engine::Component
{
public:
    static constexpr uint64_t k_SeedSalt = 0x68756d616e6c696bull;

    struct Traits
    {
        // Seconds from a look to the finger acting on it, drawn for every decision.
        float ReactionMin = 0.25f;
        float ReactionMax = 0.4f;
        // Looks per second, drawn for every gap between two looks.
        float LookRateMin = 3.0f;
        float LookRateMax = 5.0f;
        // The aim misses the target's centre by up to this, either way.
        float HeadingNoiseDegrees = 8.0f;
        // A run is re-aimed only when the way to the target has turned more than this.
        float ReaimDegrees = 15.0f;
        // Seen to be about to cross a target's centre, the finger times its lift for the moment it
        // gets there (never sooner than a reaction), and misses that moment by this late, drawn.
        float ReleaseLateMin = 0.0f;
        float ReleaseLateMax = 0.15f;
        // Fractions of a cell's half-size from a target's centre: aimed stops count from within
        // the first, a player who stopped is content within the second.
        float AimFraction = 0.6f;
        float StandFraction = 0.8f;
        // Faster than this (units a second), the player is still sliding to a stop: wait and see.
        float SettledSpeed = 0.5f;
    };
    Traits Person;

    // Seeded before it is switched on: its first look is drawn then, from the run's seed.
    explicit HumanAutoplay(uint64_t i_RunSeed);

    // Looks taken so far.
    int Looks() const { return m_Looks; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    // What the finger does: held with the joystick along Aim (ground x, z), or up.
    struct Hand
    {
        bool IsHeld = false;
        Engine::Vector2 Aim{0.0f};
        // The moment it is meant for, when it was timed ahead; else at once.
        double Timed = 0.0;
    };
    struct Action
    {
        double At = 0.0;
        Hand Do;
        // The aim with this decision's error, on the screen.
        Engine::Vector2 Heading{0.0f};
    };

    void Look(double i_Now, const KestruneSDKSlim::Player& i_Player);
    Hand Want(double i_Now, const ArenaGlance& i_Glance);
    void Decide(double i_Now, const Hand& i_Hand);
    void Act(double i_Now);
    void LetGo();
    double NextGap();

    Finger m_Finger;
    Engine::Random m_Random;
    double m_NextLook = 0.0;
    int m_Looks = 0;
    // The last decision, which may still be on its way to the finger.
    Hand m_Decided;
    std::deque<Action> m_Pending;
    // The heading the finger holds now.
    std::optional<Engine::Vector2> m_Holding;
    // The target picked, kept while it stays lit.
    std::optional<Engine::Vector2> m_Target;
};
} // namespace StillStanding
