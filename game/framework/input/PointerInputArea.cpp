/*
 * Subscribes to the pointer's press and release while enabled and passes them to the input manager
 * as InputDown and InputUp. The manager is looked up at each event, so an absent one just means
 * that the event is dropped.
 */
#include "game/framework/input/PointerInputArea.h"

#include "engine/core/Pointer.h"
#include "game/framework/input/InputManager.h"

namespace KestruneSDKSlim
{
void PointerInputArea::OnEnable()
{
    m_PressToken = Engine::Pointer::OnPress().Subscribe(
        [](Engine::Vector2)
        {
            if (InputManager* input = InputManager::Instance())
                input->InputDown();
        });
    m_ReleaseToken = Engine::Pointer::OnRelease().Subscribe(
        []
        {
            if (InputManager* input = InputManager::Instance())
                input->InputUp();
        });
}

void PointerInputArea::OnDisable()
{
    Engine::Pointer::OnPress().Unsubscribe(m_PressToken);
    Engine::Pointer::OnRelease().Unsubscribe(m_ReleaseToken);
}
} // namespace KestruneSDKSlim
