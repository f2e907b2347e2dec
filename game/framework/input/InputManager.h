#pragma once

#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "game/framework/managers/Singleton.h"

namespace KestruneSDKSlim
{
// Turns the single pointer into what the game steers by: whether it is down, the drag since the
// press and since the last physics step, and a virtual joystick (centre, handle offset and a
// direction of length at most 1, x right, y up). Press and release arrive from the input area;
// while pressed the pointer is sampled once per physics step, before the player reads it.
class InputManager : public Singleton<InputManager>
{
public:
    // Used when the platform cannot tell its dots per inch.
    static constexpr float k_FallbackDPI = 320.0f;

    struct ScreenData
    {
        float Scaling = 1.0f;
        float FinalDPI = k_FallbackDPI;
    };

    // Raised at the press, after the joystick is placed, with the pointer's position in pixels.
    static Engine::EventSink<Engine::Vector2> OnInputDown() { return s_OnInputDown; }
    static Engine::EventSink<> OnInputUp() { return s_OnInputUp; }
    // Raised in the physics step while pressed, with the raw pixel drag, when it is not zero.
    static Engine::EventSink<Engine::Vector2> OnDrag() { return s_OnDrag; }
    static Engine::EventSink<Engine::Vector2> OnDragDelta() { return s_OnDragDelta; }

    InputManager();

    void InputDown();
    void InputUp();

    bool IsInputDown() const { return m_IsInputDown; }
    // Inches of finger travel times the configured sensitivity, per axis.
    Engine::Vector2 Drag() const { return ToPhysical(m_Drag); }
    Engine::Vector2 DeltaDrag() const { return ToPhysical(m_DeltaDrag); }
    Engine::Vector2 JoystickDirection() const { return m_JoystickDirection; }
    Engine::Vector2 JoystickPosition() const { return m_JoystickPosition; }
    Engine::Vector2 JoystickHandlePosition() const { return m_JoystickHandlePosition; }
    const ScreenData& GetScreenData() const { return m_ScreenData; }

    bool LogScreenData = false;

protected:
    void OnAwakeEvent() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    static inline Engine::Event<Engine::Vector2> s_OnInputDown;
    static inline Engine::Event<> s_OnInputUp;
    static inline Engine::Event<Engine::Vector2> s_OnDrag;
    static inline Engine::Event<Engine::Vector2> s_OnDragDelta;

    void ComputeScreenData();
    void ComputeJoystick();
    void ClearJoystick();
    Engine::Vector2 ToPhysical(Engine::Vector2 i_Pixels) const;
    Engine::Vector3 ScaledPointer() const;

    ScreenData m_ScreenData;
    bool m_IsInputDown = false;
    Engine::Vector3 m_InputDownPos{0.0f};
    Engine::Vector3 m_LastInputPos{0.0f};
    Engine::Vector2 m_DeltaDrag{0.0f};
    Engine::Vector2 m_Drag{0.0f};
    Engine::Vector2 m_JoystickDirection{0.0f};
    Engine::Vector2 m_JoystickPosition{0.0f};
    // The handle's offset from the centre; while a press places the joystick it briefly holds an
    // absolute point.
    Engine::Vector2 m_JoystickHandlePosition{0.0f};
    Engine::EventToken m_LevelStartedToken;
};
} // namespace KestruneSDKSlim
