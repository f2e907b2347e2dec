#pragma once

#include "game/ui/menus/MenuScreenBase.h"

#include <vector>

namespace KestruneSDKSlim
{
class ToggleButton2;

// Five switches (music, effects, vibration, the colour-blind palette, reduced motion) and a close
// button that hands back to the welcome screen and the HUD.
class Screen_Settings : public MenuScreenBase
{
public:
    static constexpr const char* k_CloseButtonName = "CloseButton";

    Screen_Settings();

    void SetRefs() override;
    using MenuScreenBase::Close;
    void Close(bool i_Animate) override;

    const std::vector<ToggleButton2*>& Toggles() const { return m_Toggles; }
    ExtendedButton* CloseButton() const { return m_CloseButton; }

protected:
    void Start() override;
    void OnEnable() override;

private:
    std::vector<ToggleButton2*> m_Toggles;
    ExtendedButton* m_CloseButton = nullptr;
};
} // namespace KestruneSDKSlim
