#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

#include <cassert>

namespace Engine
{
bool TweenHandleBase::IsActive() const
{
    return m_Manager && m_Manager->Resolve(*this) != TweenManager::k_None;
}

bool TweenHandleBase::IsPlaying() const
{
    if (!m_Manager)
        return false;
    const uint32_t index = m_Manager->Resolve(*this);
    return index != TweenManager::k_None &&
           !(m_Manager->HotAt(index).Flags & (TweenManager::k_FlagPaused | TweenManager::k_FlagCompleted));
}

bool TweenHandleBase::IsComplete() const
{
    if (!m_Manager)
        return false;
    const uint32_t index = m_Manager->Resolve(*this);
    return index != TweenManager::k_None && (m_Manager->HotAt(index).Flags & TweenManager::k_FlagCompleted);
}

float TweenHandleBase::Elapsed() const
{
    if (!m_Manager)
        return 0.0f;
    const uint32_t index = m_Manager->Resolve(*this);
    if (index == TweenManager::k_None)
        return 0.0f;
    const auto& hot = m_Manager->HotAt(index);
    return static_cast<float>(hot.CompletedLoops) * hot.Duration + hot.Position;
}

float TweenHandleBase::Duration() const
{
    if (!m_Manager)
        return 0.0f;
    const uint32_t index = m_Manager->Resolve(*this);
    return index == TweenManager::k_None ? 0.0f : m_Manager->HotAt(index).Duration;
}

int TweenHandleBase::CompletedLoops() const
{
    if (!m_Manager)
        return 0;
    const uint32_t index = m_Manager->Resolve(*this);
    if (index == TweenManager::k_None)
        return 0;
    const auto& hot = m_Manager->HotAt(index);
    return hot.CompletedLoops + ((hot.Flags & TweenManager::k_FlagCompleted) ? 1 : 0);
}

int TweenHandleBase::Id() const
{
    if (!m_Manager)
        return k_NoTweenId;
    const uint32_t index = m_Manager->Resolve(*this);
    return index == TweenManager::k_None ? k_NoTweenId : m_Manager->ColdAt(index).Id;
}

void TweenHandleBase::Kill(bool i_Complete)
{
    if (!m_Manager)
        return;
    const uint32_t index = m_Manager->ResolveTopLevel(*this);
    if (index == TweenManager::k_None)
        return;
    TweenManager::OperationScope scope(*m_Manager);
    if (i_Complete)
        m_Manager->CompleteSlot(index);
    m_Manager->KillSlot(index);
}

void TweenHandleBase::Complete()
{
    if (!m_Manager)
        return;
    const uint32_t index = m_Manager->ResolveTopLevel(*this);
    if (index == TweenManager::k_None)
        return;
    TweenManager::OperationScope scope(*m_Manager);
    m_Manager->CompleteSlot(index);
}

void TweenHandleBase::Pause()
{
    if (!m_Manager)
        return;
    const uint32_t index = m_Manager->ResolveTopLevel(*this);
    if (index != TweenManager::k_None)
        m_Manager->HotAt(index).Flags |= TweenManager::k_FlagPaused;
}

void TweenHandleBase::Play()
{
    if (!m_Manager)
        return;
    const uint32_t index = m_Manager->ResolveTopLevel(*this);
    if (index != TweenManager::k_None)
        m_Manager->HotAt(index).Flags &= static_cast<uint16_t>(~TweenManager::k_FlagPaused);
}

void TweenHandleBase::Goto(float i_Time, bool i_AndPlay)
{
    if (!m_Manager)
        return;
    const uint32_t index = m_Manager->ResolveTopLevel(*this);
    if (index == TweenManager::k_None)
        return;
    TweenManager::OperationScope scope(*m_Manager);
    m_Manager->GotoSlot(index, i_Time, i_AndPlay);
}

// ---- configuration

uint32_t TweenHandleBase::LiveSlot() const
{
    return m_Manager ? m_Manager->Resolve(*this) : TweenManager::k_None;
}

void TweenHandleBase::DoSetEase(eEase i_Ease) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    hot.SetEase(i_Ease);
    hot.Flags &= static_cast<uint16_t>(~TweenManager::k_FlagCurve);
}

void TweenHandleBase::DoSetEaseCurve(EaseCurve i_Curve) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    if (i_Curve)
        hot.Flags |= TweenManager::k_FlagCurve;
    else
        hot.Flags &= static_cast<uint16_t>(~TweenManager::k_FlagCurve);
    m_Manager->ColdAt(index).Curve = std::move(i_Curve);
}

void TweenHandleBase::DoSetId(int i_Id) const
{
    const uint32_t index = LiveSlot();
    if (index != TweenManager::k_None)
        m_Manager->ColdAt(index).Id = i_Id;
}

void TweenHandleBase::DoSetTarget(const void* i_Target) const
{
    const uint32_t index = LiveSlot();
    if (index != TweenManager::k_None)
        m_Manager->ColdAt(index).Target = i_Target;
}

void TweenHandleBase::DoSetDelay(float i_Delay) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    assert(!(hot.Flags & TweenManager::k_FlagNested) &&
           "configure a tween's delay before adding it to a sequence");
    if (hot.Flags & (TweenManager::k_FlagNested | TweenManager::k_FlagStarted))
        return;
    m_Manager->ColdAt(index).Delay = i_Delay > 0.0f ? i_Delay : 0.0f;
}

void TweenHandleBase::DoSetLoops(int i_Loops, eLoopType i_LoopType) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    assert(!(hot.Flags & TweenManager::k_FlagNested) &&
           "configure a tween's loops before adding it to a sequence");
    if (hot.Flags & TweenManager::k_FlagNested)
        return;
    hot.Loops = i_Loops < 0 ? -1 : (i_Loops == 0 ? 1 : i_Loops); // 0 plays once, like 1
    hot.LoopType = i_LoopType;
}

void TweenHandleBase::DoSetUpdate(bool i_Unscaled) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    if (i_Unscaled)
        hot.Flags |= TweenManager::k_FlagUnscaled;
    else
        hot.Flags &= static_cast<uint16_t>(~TweenManager::k_FlagUnscaled);
}

void TweenHandleBase::DoSetAutoKill(bool i_AutoKill) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    if (i_AutoKill)
        hot.Flags |= TweenManager::k_FlagAutoKill;
    else
        hot.Flags &= static_cast<uint16_t>(~TweenManager::k_FlagAutoKill);
}

void TweenHandleBase::DoSetRelative(bool i_Relative) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    if (i_Relative)
        hot.Flags |= TweenManager::k_FlagRelative;
    else
        hot.Flags &= static_cast<uint16_t>(~TweenManager::k_FlagRelative);
}

void TweenHandleBase::DoFrom(eTweenValueKind i_Kind, const TweenValue& i_Value) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    assert(hot.Kind == TweenManager::eKind::Value && "From applies to value tweens");
    assert(hot.ValueKind == i_Kind && "From value of another type than the tween's");
    assert(!(hot.Flags & TweenManager::k_FlagStarted) && "From after the tween has started");
    if (hot.Kind != TweenManager::eKind::Value || hot.ValueKind != i_Kind ||
        (hot.Flags & TweenManager::k_FlagStarted))
        return;
    hot.Start = i_Value;
    hot.Flags |= TweenManager::k_FlagHasFrom;
    TweenManager::OperationScope scope(*m_Manager); // the setter is the caller's code
    hot.Setter(i_Value);
}

void TweenHandleBase::DoOnStart(TweenCallback i_Callback) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    hot.Flags = i_Callback ? (hot.Flags | TweenManager::k_FlagOnStart)
                           : static_cast<uint16_t>(hot.Flags & ~TweenManager::k_FlagOnStart);
    m_Manager->ColdAt(index).OnStart = std::move(i_Callback);
}

void TweenHandleBase::DoOnUpdate(TweenCallback i_Callback) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    hot.Flags = i_Callback ? (hot.Flags | TweenManager::k_FlagOnUpdate)
                           : static_cast<uint16_t>(hot.Flags & ~TweenManager::k_FlagOnUpdate);
    m_Manager->ColdAt(index).OnUpdate = std::move(i_Callback);
}

void TweenHandleBase::DoOnComplete(TweenCallback i_Callback) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    hot.Flags = i_Callback ? (hot.Flags | TweenManager::k_FlagOnComplete)
                           : static_cast<uint16_t>(hot.Flags & ~TweenManager::k_FlagOnComplete);
    m_Manager->ColdAt(index).OnComplete = std::move(i_Callback);
}

void TweenHandleBase::DoOnKill(TweenCallback i_Callback) const
{
    const uint32_t index = LiveSlot();
    if (index == TweenManager::k_None)
        return;
    auto& hot = m_Manager->HotAt(index);
    hot.Flags = i_Callback ? (hot.Flags | TweenManager::k_FlagOnKill)
                           : static_cast<uint16_t>(hot.Flags & ~TweenManager::k_FlagOnKill);
    m_Manager->ColdAt(index).OnKill = std::move(i_Callback);
}
} // namespace Engine
