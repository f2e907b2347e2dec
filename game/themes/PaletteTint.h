#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/themes/SignalPalette.h"

namespace Engine
{
class Graphic;
class Image;
} // namespace Engine

namespace KestruneSDKSlim
{
class ExtendedButton;

// Keeps the colour of the graphic on its object on the player's palette: the tint it was authored
// with, or the colour-blind palette's colour for its role times Shade (a button's shadow is a
// darker copy of its face). Applied when the object shows and at once when the choice changes;
// the alpha stays with whoever fades the graphic. On a button's image, the button's own looks
// (disabled, pressed) stay over the new colour.
class PaletteTint : public Engine::Component
{
public:
    eSignalRole Role = eSignalRole::Go;
    float Shade = 1.0f;

    Engine::Color Authored() const { return m_Authored; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void apply();

    Engine::Graphic* m_Graphic = nullptr;
    // The button among the ancestors that tints this image, if any.
    ExtendedButton* m_Button = nullptr;
    Engine::Color m_Authored = Engine::Color::White();
    Engine::EventToken m_AccessibilityToken;
};
} // namespace KestruneSDKSlim
