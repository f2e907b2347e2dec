/*
 * Turns the doll by firing animator triggers, with the animator and rotator looked up once on
 * awake. Each step is skipped when its component was not found.
 */
#include "game/gameplay/arena/Doll.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/framework/config/GameConfig.h"
#include "game/util/animators/Rotator.h"

namespace KestruneSDKSlim
{
void Doll::Awake()
{
    SetRefs();
}

void Doll::SetRefs()
{
    m_Animator = GetGameObject().GetComponentInChildren<Engine::Animator>(true);
    m_Rotator = GetGameObject().GetComponentInChildren<KestruneSDKSlim::Rotator>(true);
}

void Doll::StartGreen()
{
    const float turn = GameConfig::Instance()->Customization.GameParameters.RedAreaRotateDuration;
    if (m_Rotator)
        m_Rotator->Duration = turn;
    if (m_Animator)
    {
        // The length goes in before the trigger, so the turn that the trigger starts already has
        // this phase's value.
        m_Animator->SetFloat(k_TurnDurationParameter, turn);
        m_Animator->SetTrigger(k_ToGreenTrigger);
    }
}

void Doll::StartRed()
{
    if (m_Animator)
        m_Animator->SetTrigger(k_ToRedTrigger);
}
} // namespace KestruneSDKSlim
