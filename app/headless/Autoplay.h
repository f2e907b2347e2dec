#pragma once

#include "app/headless/Finger.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace KestruneSDKSlim
{
class Platform;
}

namespace StillStanding
{
// Plays the player in headless runs through the pointer, as a finger would: once the targets of
// a round have lit up it holds and drags toward a near one that the bots do not crowd, lets go
// when standing well inside it, and presses again if pushed off; before that it keeps still. A demo and test
// driver, not game logic: it reads what the screen shows and touches nothing but the pointer.
class Autoplay : public Engine::Component
{
public:
    Autoplay();

    // Standing within this fraction of a cell's half-size from a target's centre counts as safe.
    float SafeFraction = 0.55f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    // The lit target to stand on: near, and not where the bots crowd.
    const KestruneSDKSlim::Platform* ChooseTarget(Engine::Vector3 i_From) const;

    Finger m_Finger;
    bool m_IsRed = false;
    // Unscaled time at which the current round's targets light up.
    double m_LitAt = 0.0;
    Engine::EventToken m_StateToken;
    const KestruneSDKSlim::Platform* m_Target = nullptr;
};
} // namespace StillStanding
