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

    float Alpha() const { return Tint.a; }
    void SetAlpha(float i_Alpha) { Tint.a = i_Alpha; }
};
} // namespace Engine
