#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace StillStanding
{
// Plays the player in headless runs through the pointer, as a finger would: during green it holds
// and drags toward the nearest platform that has lit up (or the nearest target once red is near),
// lets go when standing on it, and otherwise keeps still. A demo and test driver, not game logic.
class Autoplay : public Engine::Component
{
public:
    // Where the finger rests while pressed, in screen pixels; the drag is measured from here.
    Engine::Vector2 PressPoint{540.0f, 600.0f};
    // Drag length in pixels: beyond the joystick radius, so the deflection is full.
    float DragPixels = 200.0f;

    bool IsPressing() const { return m_IsPressing; }

protected:
    void FixedUpdate() override;
    void OnDisable() override;

private:
    void Press();
    void Release();

    bool m_IsPressing = false;
};
} // namespace StillStanding
