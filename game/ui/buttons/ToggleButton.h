#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace Engine
{
class Button;
class RichText;
class Transform;
} // namespace Engine

namespace KestruneSDKSlim
{
class ImageToggle;

// An on / off switch on the engine's button: a click slides the knob between the "offPosition"
// and "onPosition" markers and raises OnToggle.
class ToggleButton : public Engine::Component
{
public:
    static constexpr float k_SlideDuration = 0.25f;

    std::function<void(bool)> OnToggle = [](bool) {};

    void SetRefs();
    void Set(const std::string& i_Title, bool i_State, std::function<void(bool)> i_Callback);
    void SetState(bool i_On, bool i_Animate);
    void OnButtonDown();
    bool IsOn() const { return m_isOn; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Button* m_Button = nullptr;
    Engine::RichText* m_Title = nullptr;
    ImageToggle* m_ToggleImage = nullptr;
    Engine::Transform* m_OffPosition = nullptr;
    Engine::Transform* m_OnPosition = nullptr;
    bool m_isOn = false;
};
} // namespace KestruneSDKSlim
