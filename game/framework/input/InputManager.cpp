/*
 * Samples the pointer while it is pressed and turns it into drags and a joystick direction.
 * InputDown records the start point and places the joystick; FixedUpdate then refreshes both
 * drags, raises their events and recomputes the joystick; InputUp zeroes the drags only. Drags are
 * kept in scaled pixels and converted with dots per inch and sensitivity when they are read.
 */
#include "game/framework/input/InputManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Pointer.h"
#include "engine/core/Screen.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/managers/eExecutionOrder.h"

namespace KestruneSDKSlim
{
namespace
{
// Compared with a squared length, so vectors shorter than 1e-5 count as zero.
constexpr float k_ZeroSquaredLength = 1e-10f;
// How far a new press keeps the last heading when directions reset: enough to know the way, too
// little to move.
constexpr float k_KeptHeadingLength = 0.05f;

bool IsZero(Engine::Vector2 i_Value)
{
    return glm::dot(i_Value, i_Value) < k_ZeroSquaredLength;
}

const InputVariablesEditor& InputConfig()
{
    const GameConfig* config = SingletonAsset<GameConfig>::Instance();
    KS_CHECK(config, "the game configuration is provided before input is read");
    return config->Input;
}
} // namespace

InputManager::InputManager()
{
    SetExecutionOrder(eExecutionOrder::InputManager);
}

void InputManager::OnAwakeEvent()
{
    Singleton<InputManager>::OnAwakeEvent();
    ComputeScreenData();
}

void InputManager::OnEnable()
{
    if (m_IsDestroyed)
        return;
    m_LevelStartedToken = GameManagerBase::OnLevelStarted().Subscribe([this] { ClearJoystick(); });
}

void InputManager::OnDisable()
{
    Singleton<InputManager>::OnDisable();
    GameManagerBase::OnLevelStarted().Unsubscribe(m_LevelStartedToken);
}

void InputManager::ComputeScreenData()
{
    m_ScreenData.Scaling = 1.0f;
    const float dpi = Engine::Screen::Dpi();
    // The fallback also keeps ToPhysical from dividing by zero when the platform reports 0.
    m_ScreenData.FinalDPI = dpi > 0.0f ? dpi * m_ScreenData.Scaling : k_FallbackDPI;
    if (LogScreenData)
        Engine::Debug::Log("screen {}x{} px, {} dpi reported, {} dpi used", Engine::Screen::Width(),
                           Engine::Screen::Height(), dpi, m_ScreenData.FinalDPI);
}

Engine::Vector3 InputManager::ScaledPointer() const
{
    return Engine::Vector3(Engine::Pointer::Position() * m_ScreenData.Scaling, 0.0f);
}

Engine::Vector2 InputManager::ToPhysical(Engine::Vector2 i_Pixels) const
{
    const Engine::Vector2 sensitivity = InputConfig().DragSensitivity;
    // At scaling 1, 320 pixels of travel on a 320 dpi screen with a sensitivity of 2 give 320 * 2
    // / 320 = 2.
    return m_ScreenData.Scaling * (i_Pixels * sensitivity / m_ScreenData.FinalDPI);
}

void InputManager::InputDown()
{
    m_IsInputDown = true;
    m_InputDownPos = ScaledPointer();
    // Starting from the press point keeps the first delta from including the jump since the
    // previous touch.
    m_LastInputPos = m_InputDownPos;
    m_Drag = Engine::Vector2(0.0f);
    m_DeltaDrag = Engine::Vector2(0.0f);

    const Engine::Vector2 pointer = Engine::Pointer::Position();
    const InputVariablesEditor& input = InputConfig();
    if (input.IsUseJoystick)
    {
        const auto& joystick = input.Joystick;
        if (joystick.IsResetDirection && !IsZero(m_JoystickDirection))
        {
            // The centre ends up 0.05 pixels behind the finger. With a radius of 100,
            // ComputeJoystick turns that into a deflection of 0.0005 in the old heading.
            m_JoystickDirection = glm::normalize(m_JoystickDirection) * k_KeptHeadingLength;
            m_JoystickPosition = pointer - m_JoystickDirection;
            m_JoystickHandlePosition = m_JoystickPosition;
        }
        else
        {
            // A cleared direction puts the centre under the finger; a kept one puts it where the
            // previous deflection continues at once.
            m_JoystickPosition = pointer - joystick.Radius * m_JoystickDirection;
            m_JoystickHandlePosition = pointer;
        }
        // Replaces the absolute handle point set above with an offset from the centre. With a
        // radius of 100 and a kept direction of (0.5, 0), the centre lies 50 pixels left of the
        // finger and the direction comes out as (0.5, 0) again.
        ComputeJoystick();
    }
    s_OnInputDown.Raise(pointer);
}

void InputManager::InputUp()
{
    m_IsInputDown = false;
    m_Drag = Engine::Vector2(0.0f);
    m_DeltaDrag = Engine::Vector2(0.0f);
    // The joystick keeps its values so the player keeps its last direction.
    s_OnInputUp.Raise();
}

void InputManager::FixedUpdate()
{
    if (!m_IsInputDown)
        return;
    const Engine::Vector3 now = ScaledPointer();
    m_Drag = Engine::Vector2(now - m_InputDownPos);
    m_DeltaDrag = Engine::Vector2(now - m_LastInputPos);
    // A finger held still away from its press point goes on raising OnDrag every step, but not
    // OnDragDelta.
    if (!IsZero(m_Drag))
        s_OnDrag.Raise(m_Drag);
    if (!IsZero(m_DeltaDrag))
        s_OnDragDelta.Raise(m_DeltaDrag);
    m_LastInputPos = now;
    if (InputConfig().IsUseJoystick)
        ComputeJoystick();
}

void InputManager::ComputeJoystick()
{
    const auto& joystick = InputConfig().Joystick;
    const float radius = joystick.Radius;
    const Engine::Vector2 pointer = Engine::Pointer::Position();
    Engine::Vector2 direction = (pointer - m_JoystickPosition) / radius;
    // With a radius of 100 and the finger 150 pixels right of the centre, (1.5, 0) is cut to (1,
    // 0) and a following centre moves 50 pixels right. The test also means that normalize is not
    // given a zero vector.
    if (glm::length(direction) > 1.0f)
    {
        const float distance = glm::distance(pointer, m_JoystickPosition);
        direction = glm::normalize(direction);
        // A following centre is dragged along so the finger is again exactly one radius away.
        if (!joystick.IsStatic)
            m_JoystickPosition += direction * (distance - radius);
    }
    m_JoystickDirection = direction;
    m_JoystickHandlePosition = radius * direction;
}

// Called when a level starts, so the heading that InputUp leaves in place does not carry over from
// the previous level.
void InputManager::ClearJoystick()
{
    m_JoystickDirection = Engine::Vector2(0.0f);
    m_JoystickPosition = Engine::Vector2(0.0f);
    m_JoystickHandlePosition = Engine::Vector2(0.0f);
}
} // namespace KestruneSDKSlim
