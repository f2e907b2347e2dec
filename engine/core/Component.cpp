#include "engine/core/Component.h"

#include "engine/core/SceneManager.h"

namespace Engine
{
Transform& Component::GetTransform() const
{
    return m_GameObject->GetTransform();
}

SceneManager& Component::GetSceneManager() const
{
    return m_GameObject->GetSceneManager();
}

void Component::SetEnabled(bool i_Enabled)
{
    if (m_Enabled == i_Enabled)
        return;
    m_Enabled = i_Enabled;
    if (m_GameObject)
        GetSceneManager().OnComponentEnabledChanged(*this);
}

void Component::SetExecutionOrder(int i_Order)
{
    if (m_ExecutionOrder == i_Order)
        return;
    m_ExecutionOrder = i_Order;
    if (m_GameObject)
        GetSceneManager().OnExecutionOrderChanged(*this);
}
} // namespace Engine
