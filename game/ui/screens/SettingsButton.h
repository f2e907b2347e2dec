#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
class ExtendedButton;

// On the welcome screen: swaps it for the settings screen and fades the HUD out.
class SettingsButton : public Engine::Component
{
public:
    ExtendedButton* Button() const { return m_SettingsButton; }
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    ExtendedButton* m_SettingsButton = nullptr;
};
} // namespace KestruneSDKSlim
