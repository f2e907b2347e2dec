/*
 * Gives the animators their shared life cycle around one stored tween. Enabling subscribes to the
 * game reset, restores start values and may start; disabling unsubscribes and stops. A derived
 * start runs the base part first, then builds a tween and passes it to BeginTween, which stores it
 * in the handle that stop, pause and continue act on.
 */
#include "game/util/animators/AnimatorBase.h"

#include "engine/core/Random.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/managers/eExecutionOrder.h"

#include <algorithm>
#include <iterator>

namespace KestruneSDKSlim
{
AnimatorBase::AnimatorBase()
{
    SetExecutionOrder(eExecutionOrder::Animator);
}

void AnimatorBase::Awake()
{
    // Drawn once per wake, so later starts of this component reuse the same fraction.
    if (RandomStartTime)
        StartTime = Engine::Random::Global().Value();
}

void AnimatorBase::Start()
{
    SetRestartAction();
}

void AnimatorBase::OnEnable()
{
    m_GameResetToken = GameManagerBase::OnGameReset().Subscribe([this] { OnGameReset(); });
    ResetValues();
    if (PlayOnEnable)
        StartAnimation();
}

void AnimatorBase::OnDisable()
{
    GameManagerBase::OnGameReset().Unsubscribe(m_GameResetToken);
    StopAnimation();
}

void AnimatorBase::OnDestroy()
{
    // The tween writes through this component; it must not outlive it.
    Tween.Kill();
}

void AnimatorBase::OnGameReset()
{
    const int id = FinalID();
    const bool spared = std::find(std::begin(TweenIDsBase::IdsBase), std::end(TweenIDsBase::IdsBase), id) !=
                        std::end(TweenIDsBase::IdsBase);
    if (!spared)
        ResetValues();
}

void AnimatorBase::ResetValues()
{
    StopAnimation();
}

void AnimatorBase::StartAnimation()
{
    // Completing the old tween writes its last value before a derived class reads the current one
    // for its new tween.
    Tween.Kill(true);
    m_IsPlaying = true;
}

void AnimatorBase::StopAnimation()
{
    m_IsPlaying = false;
    // Completion can write the end value, so overrides of ResetValues must call the base before
    // restoring their start value.
    Tween.Kill(true);
}

void AnimatorBase::RestartAnimation()
{
    ResetValues();
    StartAnimation();
}

void AnimatorBase::PauseAnimation()
{
    Tween.Pause();
}

void AnimatorBase::ContinueAnimation()
{
    Tween.Play();
}

void AnimatorBase::SetId(const Engine::TweenHandle& i_Tween)
{
    if (FinalID() != k_NoId)
        i_Tween.SetId(FinalID());
}

Engine::TweenHandle AnimatorBase::Configure(Engine::TweenHandle i_Tween) const
{
    return i_Tween.SetEase(Ease).SetRelative(IsRelative).SetLoops(LoopCount, LoopType).SetTarget(this);
}

void AnimatorBase::BeginTween(Engine::TweenHandle i_Tween)
{
    SetId(i_Tween);
    Tween = i_Tween;
    // With StartTime 0.25 and Duration 2 the tween jumps to 0.5 s; 0 and 1 both begin at the
    // start.
    if (StartTime > 0.0f && StartTime < 1.0f)
        Tween.Goto(StartTime * Duration, true);
}
} // namespace KestruneSDKSlim
