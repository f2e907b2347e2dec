/*
 * Combines a graphic's tints, group alpha and greying into its drawn colour.
 */
#include "engine/ui/Graphic.h"

namespace Engine
{
Color Graphic::DrawColor(float i_GroupAlpha) const
{
    Color color{Tint.r * m_StateTint.r, Tint.g * m_StateTint.g, Tint.b * m_StateTint.b,
                Tint.a * m_StateTint.a * i_GroupAlpha};
    if (Desaturate > 0.0f)
    {
        // The weights sum to 1, so white stays white; alpha is left alone.
        const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
        const float k = Desaturate > 1.0f ? 1.0f : Desaturate;
        color.r += (grey - color.r) * k;
        color.g += (grey - color.g) * k;
        color.b += (grey - color.b) * k;
    }
    return color;
}
} // namespace Engine
