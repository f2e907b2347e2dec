#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

#include <string_view>

namespace KestruneSDKSlim
{
class ExtendedButton;
}

namespace StillStanding
{
// The finger of the self-playing runs on the menus: finds a button a player could tap now (shown,
// fully faded in, interactable, and the topmost thing under its centre) and taps it through the
// pointer, pressing on one frame and letting go on the next, as a finger's tap reaches the event
// system. A driver, not game logic: it reads what the screen shows and touches only the pointer.
class ScreenPilot : public Engine::Component
{
public:
    // The button named i_ButtonName under the registered screen i_ScreenName that a tap would
    // reach now, or null. The screen must be open (its opening fade over).
    static KestruneSDKSlim::ExtendedButton* FindTappable(std::string_view i_ScreenName,
                                                         std::string_view i_ButtonName);
    // The same test for a button found by other means.
    static bool IsTappable(const KestruneSDKSlim::ExtendedButton& i_Button);
    // An interstitial's count-down covers the menus until its ad has come and gone: no tap reaches
    // them meanwhile.
    static bool IsAdCountdownShowing();
    // The centre of the button's rectangle in pointer pixels (origin lower left, y up).
    static Engine::Vector2 ScreenCentre(const KestruneSDKSlim::ExtendedButton& i_Button);

    // Starts a tap on the button; false (and nothing done) while a tap is under way or when the
    // button cannot be tapped now.
    bool Tap(KestruneSDKSlim::ExtendedButton& i_Button);
    // Finds and taps in one go.
    bool Tap(std::string_view i_ScreenName, std::string_view i_ButtonName);
    // A tap is pressed and not yet released.
    bool IsBusy() const { return m_IsPressing; }
    // Taps made so far.
    int Taps() const { return m_Taps; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool m_IsPressing = false;
    bool m_PressedThisFrame = false;
    int m_Taps = 0;
};
} // namespace StillStanding
