#pragma once

#include "engine/core/Component.h"

namespace KestruneSDKSlim
{
class ExtendedButton;
class ImageToggle;

// On the welcome screen when there is no settings screen: flips the stored vibration switch.
class VibrationButton : public Engine::Component
{
public:
    ExtendedButton* Button() const { return m_VibrationButton; }
    void OnClick();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    ExtendedButton* m_VibrationButton = nullptr;
    ImageToggle* m_VibrationImageToggle = nullptr;
};
} // namespace KestruneSDKSlim
