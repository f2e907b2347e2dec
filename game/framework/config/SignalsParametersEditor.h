#pragma once

#include "engine/core/Color.h"
#include "game/framework/config/ConfigChecks.h"

namespace KestruneSDKSlim
{
// Signals that need no colour: the marks laid on lit platforms, and the palette that replaces
// green and red for players who tell them apart poorly.
class SignalsParametersEditor
{
public:
    // The colours worn instead of green and red while the player's colour-blind palette is on:
    // indigo and orange stay apart under red-green deficiencies, and indigo from the water.
    struct ColourBlindPaletteData
    {
        // Lit target platforms and the other platforms during red.
        Engine::Color TargetColor{0.23f, 0.18f, 0.82f, 1.0f};
        Engine::Color WrongColor{0.96f, 0.56f, 0.10f, 1.0f};
        // The interface's go (green light, confirming buttons) and stop (red light, failure).
        Engine::Color GoColor{0.23f, 0.18f, 0.82f, 1.0f};
        Engine::Color StopColor{0.96f, 0.56f, 0.10f, 1.0f};

        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("TargetColor", TargetColor);
            i_V.Required("WrongColor", WrongColor);
            i_V.Required("GoColor", GoColor);
            i_V.Required("StopColor", StopColor);
        }
    };

    // A mark takes whichever of the two stands out more: from a plain platform for a target's
    // ring, from the red for the other platforms' cross.
    Engine::Color MarkDarkColor{0.16f, 0.12f, 0.22f, 1.0f};
    Engine::Color MarkLightColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Across the mark (the ring's width, the cross's bars), as a share of the platform's side.
    float TargetMarkSize = 0.72f;
    float WrongMarkSize = 0.72f;
    ColourBlindPaletteData ColourBlindPalette;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("MarkDarkColor", MarkDarkColor);
        i_V.Required("MarkLightColor", MarkLightColor);
        i_V.Required("TargetMarkSize", TargetMarkSize, CheckNumberBetween{0.0f, 1.0f});
        i_V.Required("WrongMarkSize", WrongMarkSize, CheckNumberBetween{0.0f, 1.0f});
        i_V.Required("ColourBlindPalette", ColourBlindPalette);
    }
};
} // namespace KestruneSDKSlim
