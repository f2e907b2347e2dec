#pragma once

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

    // Where the finger goes down, in screen pixels.
    Engine::Vector2 PressPoint{540.0f, 600.0f};
    // How far the finger stays from the joystick's centre: beyond its radius, for full deflection.
    float DragPixels = 200.0f;
    // Standing within this fraction of a cell's half-size from a target's centre counts as safe.
    float SafeFraction = 0.55f;

    bool IsPressing() const { return m_IsPressing; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void Press();
    void Release();
    void Steer(Engine::Vector2 i_ScreenDirection);
    // The lit target to stand on: near, and not where the bots crowd.
    const KestruneSDKSlim::Platform* ChooseTarget(Engine::Vector3 i_From) const;

    bool m_IsPressing = false;
    bool m_IsRed = false;
    // Unscaled time at which the current round's targets light up.
    double m_LitAt = 0.0;
    Engine::EventToken m_StateToken;
    const KestruneSDKSlim::Platform* m_Target = nullptr;
};
} // namespace StillStanding
