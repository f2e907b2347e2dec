/*
 * Holds the tunables of the menus: screen flow, button animation, timing and the GDPR block. The
 * initialisers apply until a visitor writes a field, and Visit pairs each field with its key and,
 * for some, a check. The derived class adds the screen fades and passes the visitor to the base
 * first, so both sets of keys sit at the same level of one block.
 */
#pragma once

#include "engine/tween/Ease.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/GDPRData.h"
#include "game/framework/config/eButtonScaleAnim.h"

namespace KestruneSDKSlim
{
class MenuVariablesEditorBase
{
public:
    bool UseScreenSettings = false;
    // Read by GameManager when a failure becomes final. If false while the revive screen is open,
    // the game resets at once; if true, the level-failed screen opens first.
    bool OpenLevelFailedScreenAfterReviveScreen = false;
    float TimeToShowNoThanks = 2.0f;
    float ShowNoThanksDuration = 1.0f;
    Engine::eEase ShowNoThanksEase = Engine::eEase::InOutQuad;
    float RV_NeedleRotationDuration = 1.3f;
    Engine::eEase RV_NeedleRotationEase = Engine::eEase::InSine;
    // Seconds during which a freshly opened screen ignores its buttons.
    float RV_ButtonBlockDuration = 3.0f;
    bool ExtendedButtonCanDoScaleAnim = false;
    bool ExtendedButtonCanDoHaptics = false;
    // Picks the style of the scale animation; the ExtendedButtonPunch fields below are tunables
    // for the punch style.
    eButtonScaleAnim ExtendedButtonScaleAnimType = eButtonScaleAnim::Punch;
    float ExtendedButtonPunchScale = 0.2f;
    float ExtendedButtonPunchScaleDuration = 0.25f;
    int ExtendedButtonPunchScaleVibrato = 7;
    float ExtendedButtonPunchScaleElasticity = 0.66f;
    Engine::eEase ExtendedButtonPunchScaleEaseIn = Engine::eEase::OutBack;
    Engine::eEase ExtendedButtonPunchScaleEaseOut = Engine::eEase::OutCubic;
    float TimeToAllowRevive = 10.0f;
    GDPRData GDPR;

    // The key strings are separate from the member names: renaming a member leaves the key as it
    // was, while editing a string changes what the visitor looks for.
    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("UseScreenSettings", UseScreenSettings);
        i_V.Optional("OpenLevelFailedScreenAfterReviveScreen", OpenLevelFailedScreenAfterReviveScreen);
        i_V.Optional("TimeToShowNoThanks", TimeToShowNoThanks, k_CheckSeconds);
        i_V.Optional("ShowNoThanksDuration", ShowNoThanksDuration, k_CheckSeconds);
        i_V.Optional("ShowNoThanksEase", ShowNoThanksEase);
        i_V.Optional("RV_NeedleRotationDuration", RV_NeedleRotationDuration, k_CheckSeconds);
        i_V.Optional("RV_NeedleRotationEase", RV_NeedleRotationEase);
        i_V.Optional("RV_ButtonBlockDuration", RV_ButtonBlockDuration, k_CheckSeconds);
        i_V.Optional("ExtendedButtonCanDoScaleAnim", ExtendedButtonCanDoScaleAnim);
        i_V.Optional("ExtendedButtonCanDoHaptics", ExtendedButtonCanDoHaptics);
        i_V.Optional("ExtendedButtonScaleAnimType", ExtendedButtonScaleAnimType);
        i_V.Optional("ExtendedButtonPunchScale", ExtendedButtonPunchScale);
        i_V.Optional("ExtendedButtonPunchScaleDuration", ExtendedButtonPunchScaleDuration, k_CheckSeconds);
        // An integer count, so it takes an integer range check, both limits given here, instead of
        // the seconds check used for the durations.
        i_V.Optional("ExtendedButtonPunchScaleVibrato", ExtendedButtonPunchScaleVibrato,
                     CheckIntBetween{0, 100});
        i_V.Optional("ExtendedButtonPunchScaleElasticity", ExtendedButtonPunchScaleElasticity);
        i_V.Optional("ExtendedButtonPunchScaleEaseIn", ExtendedButtonPunchScaleEaseIn);
        i_V.Optional("ExtendedButtonPunchScaleEaseOut", ExtendedButtonPunchScaleEaseOut);
        i_V.Optional("TimeToAllowRevive", TimeToAllowRevive, k_CheckSeconds);
        // The one key of this class passed as Required; the rest are Optional.
        i_V.Required("GDPR", GDPR);
    }
};

class MenuVariablesEditor : public MenuVariablesEditorBase
{
public:
    float ScreenFadeInDuration = 0.25f;
    float ScreenFadeOutDuration = 0.15f;

    // Hides the base template rather than overriding it, as a member template cannot be virtual.
    // Visiting through a base reference would therefore skip the two fades.
    template <typename V> void Visit(V& i_V)
    {
        // Without this call none of the base settings would reach the visitor.
        MenuVariablesEditorBase::Visit(i_V);
        i_V.Optional("ScreenFadeInDuration", ScreenFadeInDuration, k_CheckSeconds);
        i_V.Optional("ScreenFadeOutDuration", ScreenFadeOutDuration, k_CheckSeconds);
    }
};
} // namespace KestruneSDKSlim
