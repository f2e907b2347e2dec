#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Engine
{
// A flat picture on a canvas: its tint and opacity. The interface renderer draws it; logic only
// reads and tweens the colour.
class Image : public Component
{
public:
    Color Tint = Color::White();
    // How much of a filled image (a bar or a dial) shows, 0..1; a plain image keeps 1.
    float FillAmount = 1.0f;

    float Alpha() const { return Tint.a; }
    void SetAlpha(float i_Alpha) { Tint.a = i_Alpha; }
};
} // namespace Engine
