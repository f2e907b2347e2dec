#pragma once

#include "engine/core/Event.h"
#include "game/ui/menus/MenuScreenBase.h"

namespace Engine
{
class GameObject;
}

namespace KestruneSDKSlim
{
// Waits for the tap that starts a level; shows the settings button, or the vibration button when
// the menus block does not use the settings screen. Shown again by every game reset.
class Screen_Welcome : public MenuScreenBase
{
public:
    static constexpr const char* k_SettingsButtonName = "SettingsButton";
    static constexpr const char* k_VibrationButtonName = "VibrationButton";
    static constexpr const char* k_TapToStartName = "Tap To Start Button";

    Screen_Welcome();

    void SetRefs() override;
    void Reset() override;

    ExtendedButton* TapToStart() const { return m_TapToStart; }
    Engine::GameObject* SettingsButtonObject() const { return m_SettingsButton; }
    Engine::GameObject* VibrationButtonObject() const { return m_VibrationButton; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ChooseSettingsOrVibration();
    void OnTap();

    Engine::GameObject* m_SettingsButton = nullptr;
    Engine::GameObject* m_VibrationButton = nullptr;
    ExtendedButton* m_TapToStart = nullptr;
    Engine::EventToken m_LevelStartedToken;
};
} // namespace KestruneSDKSlim
