#pragma once

#include "engine/core/MathTypes.h"

namespace StillStanding
{
// The self-playing runs' finger on the game screen, through the pointer alone. Where it goes down
// and how far it drags are proportions of the screen, so every window shape steers alike.
class Finger
{
public:
    // Where it goes down, as fractions of the screen's width and height (origin lower left): low
    // and centred, under a thumb.
    Engine::Vector2 PressFraction{0.5f, 0.3125f};
    // How far it stays from the joystick's centre, as a fraction of the screen's shorter side;
    // never within the joystick's radius, so the deflection is always full.
    float DragFraction = 200.0f / 1080.0f;

    bool IsPressing() const { return m_IsPressing; }
    Engine::Vector2 PressPoint() const;
    float DragPixels() const;

    // Down at the press point; nothing when already down.
    void Press();
    void Release();
    // Held (pressed first when up) with the joystick deflected along i_ScreenDirection (x right,
    // y up, unit length).
    void Steer(Engine::Vector2 i_ScreenDirection);

private:
    bool m_IsPressing = false;
};
} // namespace StillStanding
