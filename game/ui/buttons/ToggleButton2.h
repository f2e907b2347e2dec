#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace Engine
{
class RichText;
}

namespace KestruneSDKSlim
{
class ExtendedButton;
class ImageToggle;

// An on / off switch on an extended button, as the settings screen shows them: a click flips
// the state, shows it on the image toggle and raises OnToggle.
class ToggleButton2 : public Engine::Component
{
public:
    std::function<void(bool)> OnToggle = [](bool) {};

    void SetRefs();
    void Set(const std::string& i_Title, bool i_State, std::function<void(bool)> i_Callback);
    void SetState(bool i_On);
    void OnButtonDown();
    bool IsOn() const { return m_isOn; }
    ExtendedButton* Button() const { return m_Button; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    ExtendedButton* m_Button = nullptr;
    Engine::RichText* m_Title = nullptr;
    ImageToggle* m_ToggleImage = nullptr;
    bool m_isOn = false;
};
} // namespace KestruneSDKSlim
