/*
 * Builds the description of a state machine that animators then play, and lets a running clip read
 * its animator's parameters. States are kept in the order added and transitions refer to them by
 * index, looked up once as each transition is added, so states must be there before the
 * transitions that name them.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Assert.h"

#include <algorithm>

namespace Engine
{
int AnimatorClipContext::Integer(std::string_view i_Parameter) const
{
    return m_Animator->GetInteger(i_Parameter);
}

float AnimatorClipContext::Float(std::string_view i_Parameter, float i_Fallback) const
{
    // A parameter that is declared but not yet set as a float also takes the fallback.
    return m_Animator->FindFloat(i_Parameter).value_or(i_Fallback);
}

int AnimatorClipContext::Variant(std::string_view i_Parameter, int i_Count) const
{
    KS_ASSERT(i_Count > 0, "a variant picks among at least one clip");
    if (i_Parameter.empty())
        return 0;
    // The remainder keeps the sign of the value: with 3 clips, 7 gives 1, while -1 gives -1 and is
    // lifted to 2.
    const int v = Integer(i_Parameter) % i_Count;
    return v < 0 ? v + i_Count : v;
}

void AnimatorController::AddState(std::string i_Name, AnimatorClip i_Clip)
{
    KS_ASSERT(!i_Name.empty() && i_Name != k_AnyState,
              "a state has a name, not the one that stands for any state");
    KS_ASSERT(FindState(i_Name) < 0, "state names are unique");
    KS_ASSERT(i_Clip, "a state has a clip to play");
    m_States.push_back({std::move(i_Name), std::move(i_Clip)});
}

void AnimatorController::AddTransition(AnimatorTransition i_Transition)
{
    // Any state and an unknown name both give -1, which is why the assert below looks at the name
    // again.
    const int from = i_Transition.From == k_AnyState ? -1 : FindState(i_Transition.From);
    const int to = FindState(i_Transition.To);
    KS_ASSERT(from >= 0 || i_Transition.From == k_AnyState, "a transition leaves a known state");
    KS_ASSERT(to >= 0, "a transition enters a known state");
    // Without a condition or an exit time it would be taken at once, every frame.
    KS_ASSERT(!i_Transition.Conditions.empty() || i_Transition.ExitTime >= 0.0f,
              "a transition waits for a condition or an exit time");
    const bool hasTrigger =
        std::any_of(i_Transition.Conditions.begin(), i_Transition.Conditions.end(),
                    [](const AnimatorCondition& c) { return c.Type == AnimatorCondition::eType::Trigger; });
    // One timed transition makes every animator of this controller go through its transitions each
    // step.
    m_HasTimedTransitions = m_HasTimedTransitions || i_Transition.ExitTime >= 0.0f;
    // Has to read the conditions before the push below moves them away.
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
