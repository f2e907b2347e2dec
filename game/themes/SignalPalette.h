#pragma once

#include "engine/core/Color.h"

namespace KestruneSDKSlim
{
// What a coloured signal stands for, so the colour-blind palette can give it its own colour.
enum class eSignalRole
{
    Go,   // green light, confirming buttons
    Stop, // red light, failure
};

// The colours of the light signals as the player's palette choice has them. Everything is read at
// the moment of the call: the stored choice and the configuration may change between two calls.
class SignalPalette
{
public:
    // The stored choice; off while no storage manager exists.
    static bool IsColourBlind();

    // Lit targets and the other platforms during red: the level's theme colours, or the
    // colour-blind palette's.
    static Engine::Color TargetColor(int i_Level);
    static Engine::Color WrongColor(int i_Level);
    // An interface element's colour: i_Authored, or the palette's colour for its role with
    // i_Authored's alpha.
    static Engine::Color UiColor(eSignalRole i_Role, Engine::Color i_Authored);

    // The ring on a lit target: of the two mark colours, the one that best shows on the highlight
    // while the lit platform (its highlight, or else its ring) stands apart from a plain one, so
    // targets tell apart in grey alone.
    static Engine::Color TargetMarkColor(Engine::Color i_Target, Engine::Color i_Block);
    // The cross on the other platforms: the mark colour that stands out most from their red.
    static Engine::Color WrongMarkColor(Engine::Color i_Wrong);

    // Relative brightness 0..1 as a greyscale picture has it.
    static float Luminance(Engine::Color i_Color);
};
} // namespace KestruneSDKSlim
