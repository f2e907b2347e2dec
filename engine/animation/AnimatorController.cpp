#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"

#include <algorithm>
#include <cassert>

namespace Engine
{
int AnimatorClipContext::Integer(std::string_view i_Parameter) const
{
    return m_Animator->GetInteger(i_Parameter);
}

float AnimatorClipContext::Float(std::string_view i_Parameter, float i_Fallback) const
{
    return m_Animator->FindFloat(i_Parameter).value_or(i_Fallback);
}

int AnimatorClipContext::Variant(std::string_view i_Parameter, int i_Count) const
{
    assert(i_Count > 0);
    if (i_Parameter.empty())
        return 0;
    const int v = Integer(i_Parameter) % i_Count;
    return v < 0 ? v + i_Count : v;
}

void AnimatorController::AddState(std::string i_Name, AnimatorClip i_Clip)
{
    assert(!i_Name.empty() && i_Name != k_AnyState);
    assert(FindState(i_Name) < 0 && "state names are unique");
    assert(i_Clip);
    m_States.push_back({std::move(i_Name), std::move(i_Clip)});
}

void AnimatorController::AddTransition(AnimatorTransition i_Transition)
{
    const int from = i_Transition.From == k_AnyState ? -1 : FindState(i_Transition.From);
    const int to = FindState(i_Transition.To);
    assert((from >= 0 || i_Transition.From == k_AnyState) && "unknown source state");
    assert(to >= 0 && "unknown target state");
    // Without a condition or an exit time it would be taken at once, every frame.
    assert((!i_Transition.Conditions.empty() || i_Transition.ExitTime >= 0.0f) && "transition never waits");
    const bool hasTrigger =
        std::any_of(i_Transition.Conditions.begin(), i_Transition.Conditions.end(),
                    [](const AnimatorCondition& c) { return c.Type == AnimatorCondition::eType::Trigger; });
    m_HasTimedTransitions = m_HasTimedTransitions || i_Transition.ExitTime >= 0.0f;
    for (const AnimatorCondition& condition : i_Transition.Conditions)
        DeclareParameter(condition.Parameter);
    m_Transitions.push_back({from, to, std::move(i_Transition), hasTrigger});
}

void AnimatorController::DeclareParameter(std::string i_Name)
{
    if (std::find(m_Parameters.begin(), m_Parameters.end(), i_Name) == m_Parameters.end())
        m_Parameters.push_back(std::move(i_Name));
}

int AnimatorController::FindState(std::string_view i_Name) const
{
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].Name == i_Name)
            return static_cast<int>(i);
    return -1;
}
} // namespace Engine
