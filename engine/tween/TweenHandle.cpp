/*
 * Implements handle operations by resolving slot index and generation to a live slot, then working
 * on the pool's hot and cold records. Queries and configuration use Resolve, while playback
 * control uses ResolveTopLevel, which leaves out tweens nested in a sequence. A handle without a
 * pool or with a dead tween yields a neutral value or does nothing. Calls that can run the
 * caller's code are wrapped in an OperationScope.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Assert.h"
#include "engine/tween/internal/TweenPool.h"

namespace Engine
{
TweenManager* TweenHandleBase::Manager() const
{
    return m_Pool ? &m_Pool->Manager() : nullptr;
}

bool TweenHandleBase::IsActive() const
{
    return m_Pool && m_Pool->Resolve(*this) != TweenPool::k_None;
}

bool TweenHandleBase::IsPlaying() const
{
    if (!m_Pool)
        return false;
    const uint32_t index = m_Pool->Resolve(*this);
    return index != TweenPool::k_None &&
           !(m_Pool->HotAt(index).Flags & (TweenPool::k_FlagPaused | TweenPool::k_FlagCompleted));
}

bool TweenHandleBase::IsComplete() const
{
    if (!m_Pool)
        return false;
    const uint32_t index = m_Pool->Resolve(*this);
    return index != TweenPool::k_None && (m_Pool->HotAt(index).Flags & TweenPool::k_FlagCompleted);
}

// Whole loops already finished plus the position in the current one: 2 loops of 1.5 s and a
// position of 0.5 give 3.5.
float TweenHandleBase::Elapsed() const
{
    if (!m_Pool)
        return 0.0f;
    const uint32_t index = m_Pool->Resolve(*this);
    if (index == TweenPool::k_None)
        return 0.0f;
    const auto& hot = m_Pool->HotAt(index);
    return static_cast<float>(hot.CompletedLoops) * hot.Duration + hot.Position;
}

float TweenHandleBase::Duration() const
{
    if (!m_Pool)
        return 0.0f;
    const uint32_t index = m_Pool->Resolve(*this);
    return index == TweenPool::k_None ? 0.0f : m_Pool->HotAt(index).Duration;
}

// The completed flag counts as one more loop on top of the stored number: with 2 stored, a
// completed tween reports 3. Elapsed uses the stored number without this addition.
int TweenHandleBase::CompletedLoops() const
{
    if (!m_Pool)
        return 0;
    const uint32_t index = m_Pool->Resolve(*this);
    if (index == TweenPool::k_None)
        return 0;
    const auto& hot = m_Pool->HotAt(index);
    return hot.CompletedLoops + ((hot.Flags & TweenPool::k_FlagCompleted) ? 1 : 0);
}

int TweenHandleBase::Id() const
{
    if (!m_Pool)
        return k_NoTweenId;
    const uint32_t index = m_Pool->Resolve(*this);
    return index == TweenPool::k_None ? k_NoTweenId : m_Pool->ColdAt(index).Id;
}

// The scope covers both steps, since completing can run callbacks before KillSlot uses the same
// index.
void TweenHandleBase::Kill(bool i_Complete)
{
    if (!m_Pool)
        return;
    const uint32_t index = m_Pool->ResolveTopLevel(*this);
    if (index == TweenPool::k_None)
        return;
    TweenPool::OperationScope scope(*m_Pool);
    if (i_Complete)
        m_Pool->CompleteSlot(index);
    m_Pool->KillSlot(index);
}

void TweenHandleBase::Complete()
{
    if (!m_Pool)
        return;
    const uint32_t index = m_Pool->ResolveTopLevel(*this);
    if (index == TweenPool::k_None)
        return;
    TweenPool::OperationScope scope(*m_Pool);
    m_Pool->CompleteSlot(index);
}

// Only sets a flag and runs no callback, so it needs no OperationScope.
void TweenHandleBase::Pause()
{
    if (!m_Pool)
        return;
    const uint32_t index = m_Pool->ResolveTopLevel(*this);
    if (index != TweenPool::k_None)
        m_Pool->HotAt(index).Flags |= TweenPool::k_FlagPaused;
}

// Clears only the paused flag. A completed tween stays completed, and IsPlaying still reads false
// for it.
void TweenHandleBase::Play()
{
    if (!m_Pool)
        return;
    const uint32_t index = m_Pool->ResolveTopLevel(*this);
    if (index != TweenPool::k_None)
        m_Pool->HotAt(index).Flags &= static_cast<uint16_t>(~TweenPool::k_FlagPaused);
}

void TweenHandleBase::Goto(float i_Time, bool i_AndPlay)
{
    if (!m_Pool)
        return;
    const uint32_t index = m_Pool->ResolveTopLevel(*this);
    if (index == TweenPool::k_None)
        return;
    TweenPool::OperationScope scope(*m_Pool);
    m_Pool->GotoSlot(index, i_Time, i_AndPlay);
}

// ---- configuration

uint32_t TweenHandleBase::LiveSlot() const
{
    // Resolve also finds nested tweens, so a setter that must leave those alone has to test
    // k_FlagNested itself.
    return m_Pool ? m_Pool->Resolve(*this) : TweenPool::k_None;
}

// Clearing the curve flag lets the named ease replace a curve set earlier; of SetEase calls in a
// row, the last one counts.
void TweenHandleBase::DoSetEase(eEase i_Ease) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenPool::k_None)
        return;
    auto& hot = m_Pool->HotAt(index);
    hot.SetEase(i_Ease);
    hot.Flags &= static_cast<uint16_t>(~TweenPool::k_FlagCurve);
}

void TweenHandleBase::DoSetEaseCurve(EaseCurve i_Curve) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenPool::k_None)
        return;
    auto& hot = m_Pool->HotAt(index);
    // Tested before the move below, which leaves i_Curve in an unspecified state. An empty curve
    // clears the flag and so brings back the named ease.
    if (i_Curve)
        hot.Flags |= TweenPool::k_FlagCurve;
    else
        hot.Flags &= static_cast<uint16_t>(~TweenPool::k_FlagCurve);
    m_Pool->ColdAt(index).Curve = std::move(i_Curve);
}

void TweenHandleBase::DoSetId(int i_Id) const
{
    const uint32_t index = LiveSlot();
    if (index != TweenPool::k_None)
        m_Pool->ColdAt(index).Id = i_Id;
}

// The address is stored as a plain pointer: it is neither owned nor read through here.
void TweenHandleBase::DoSetTarget(const void* i_Target) const
{
    const uint32_t index = LiveSlot();
    if (index != TweenPool::k_None)
        m_Pool->ColdAt(index).Target = i_Target;
}

void TweenHandleBase::DoSetDelay(float i_Delay) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenPool::k_None)
        return;
    auto& hot = m_Pool->HotAt(index);
    KS_ASSERT(!(hot.Flags & TweenPool::k_FlagNested),
              "configure a tween's delay before adding it to a sequence");
    // Repeats the asserted condition so that the delay stays fixed even if the assert does not
    // stop the program. A started tween is turned away without an assert.
    if (hot.Flags & (TweenPool::k_FlagNested | TweenPool::k_FlagStarted))
        return;
    // Negative values and NaN both become 0, as neither is greater than 0.
    m_Pool->ColdAt(index).Delay = i_Delay > 0.0f ? i_Delay : 0.0f;
}

void TweenHandleBase::DoSetLoops(int i_Loops, eLoopType i_LoopType) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenPool::k_None)
        return;
    auto& hot = m_Pool->HotAt(index);
    KS_ASSERT(!(hot.Flags & TweenPool::k_FlagNested),
              "configure a tween's loops before adding it to a sequence");
    if (hot.Flags & TweenPool::k_FlagNested)
        return;
    // Any negative count means endless: -5 is stored as -1, while 3 stays 3.
    hot.Loops = i_Loops < 0 ? -1 : (i_Loops == 0 ? 1 : i_Loops); // 0 plays once, like 1
    hot.LoopType = i_LoopType;
}

void TweenHandleBase::DoSetUpdate(bool i_Unscaled) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenPool::k_None)
        return;
    auto& hot = m_Pool->HotAt(index);
    if (i_Unscaled)
        hot.Flags |= TweenPool::k_FlagUnscaled;
    else
        hot.Flags &= static_cast<uint16_t>(~TweenPool::k_FlagUnscaled);
}

// Only changes the flag: turning auto-kill on for a tween that is already complete does not kill
// it here.
void TweenHandleBase::DoSetAutoKill(bool i_AutoKill) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenPool::k_None)
        return;
    auto& hot = m_Pool->HotAt(index);
    if (i_AutoKill)
        hot.Flags |= TweenPool::k_FlagAutoKill;
    else
        hot.Flags &= static_cast<uint16_t>(~TweenPool::k_FlagAutoKill);
}

// Leaves the stored end value untouched and only marks it as an offset.
void TweenHandleBase::DoSetRelative(bool i_Relative) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenPool::k_None)
        return;
    auto& hot = m_Pool->HotAt(index);
    if (i_Relative)
        hot.Flags |= TweenPool::k_FlagRelative;
    else
        hot.Flags &= static_cast<uint16_t>(~TweenPool::k_FlagRelative);
}

void TweenHandleBase::DoFrom(eTweenValueKind i_Kind, const TweenValue& i_Value) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenPool::k_None)
        return;
    auto& hot = m_Pool->HotAt(index);
    KS_ASSERT(hot.Kind == TweenPool::eKind::Value, "From applies to value tweens");
    KS_ASSERT(hot.ValueKind == i_Kind, "From value of another type than the tween's");
    KS_ASSERT(!(hot.Flags & TweenPool::k_FlagStarted), "From after the tween has started");
    // A value of another kind must not reach Start or the setter, and a started tween keeps the
    // start it has.
    if (hot.Kind != TweenPool::eKind::Value || hot.ValueKind != i_Kind ||
        (hot.Flags & TweenPool::k_FlagStarted))
        return;
    // Start and flag are stored before the setter runs, so the caller's code meets a tween already
    // configured.
    hot.Start = i_Value;
    hot.Flags |= TweenPool::k_FlagHasFrom;
    TweenPool::OperationScope scope(*m_Pool); // the setter is the caller's code
    hot.Setter(i_Value);
}

void TweenHandleBase::DoSetHook(eHook i_Hook, TweenCallback i_Callback) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenPool::k_None)
        return;
    auto& hot = m_Pool->HotAt(index);
    const uint16_t flag = TweenPool::HookFlag(i_Hook);
    // The flag mirrors whether a callback is present and has to be worked out before the move
    // below. An empty callback removes the hook.
    hot.Flags = i_Callback ? (hot.Flags | flag) : static_cast<uint16_t>(hot.Flags & ~flag);
    TweenPool::HookOf(m_Pool->ColdAt(index), i_Hook) = std::move(i_Callback);
}
} // namespace Engine
