/*
 * Public front of the tween system: it owns one TweenPool and forwards every request to it,
 * keeping no tween state in these methods. Creation calls return handles that point into that
 * pool, which is why handles must not outlive their manager. Most operations come in pairs,
 * selecting tweens by id or by target address.
 */
#include "engine/tween/TweenManager.h"

#include "engine/tween/internal/TweenPool.h"

namespace Engine
{
// The pool receives a reference to its manager, which is how TweenHandleBase::Manager finds the
// way back.
TweenManager::TweenManager() : m_Pool(std::make_unique<TweenPool>(*this)) {}
// Defaulted here, where TweenPool is a complete type, because unique_ptr needs that to delete it.
TweenManager::~TweenManager() = default;

// Created on the first call and destroyed at program exit, so handles from it must not be used by
// statics that are destroyed later.
TweenManager& TweenManager::Default()
{
    static TweenManager s_Instance;
    return s_Instance;
}

void TweenManager::Update(float i_ScaledDelta, float i_UnscaledDelta)
{
    m_Pool->Update(i_ScaledDelta, i_UnscaledDelta);
}

TweenHandle TweenManager::CreateValue(eTweenValueKind i_ValueKind, TweenGetter&& i_Getter,
                                      TweenSetter&& i_Setter, const TweenValue& i_End, float i_Duration)
{
    // Named rvalue references are lvalues, so without std::move the getter and setter would not be
    // passed on as rvalues.
    return m_Pool->CreateValue(i_ValueKind, std::move(i_Getter), std::move(i_Setter), i_End, i_Duration);
}

TweenHandle TweenManager::CreatePunch(eTweenValueKind i_ValueKind, TweenGetter&& i_Getter,
                                      TweenSetter&& i_Setter, const TweenValue& i_Punch, float i_Duration,
                                      int i_Vibrato, float i_Elasticity)
{
    return m_Pool->CreatePunch(i_ValueKind, std::move(i_Getter), std::move(i_Setter), i_Punch, i_Duration,
                               i_Vibrato, i_Elasticity);
}

TweenHandle TweenManager::DelayedCall(float i_Delay, TweenCallback i_Callback, bool i_IgnoreTimeScale)
{
    return m_Pool->DelayedCall(i_Delay, std::move(i_Callback), i_IgnoreTimeScale);
}

SequenceHandle TweenManager::Sequence()
{
    return m_Pool->Sequence();
}

// A literal 0 selects this overload as an id; nullptr selects the target one.
int TweenManager::Kill(int i_Id, bool i_Complete)
{
    return m_Pool->Kill(i_Id, i_Complete);
}

int TweenManager::Kill(const void* i_Target, bool i_Complete)
{
    return m_Pool->Kill(i_Target, i_Complete);
}

int TweenManager::Complete(int i_Id)
{
    return m_Pool->Complete(i_Id);
}

int TweenManager::Complete(const void* i_Target)
{
    return m_Pool->Complete(i_Target);
}

int TweenManager::Pause(int i_Id)
{
    return m_Pool->Pause(i_Id);
}

int TweenManager::Pause(const void* i_Target)
{
    return m_Pool->Pause(i_Target);
}

int TweenManager::Play(int i_Id)
{
    return m_Pool->Play(i_Id);
}

int TweenManager::Play(const void* i_Target)
{
    return m_Pool->Play(i_Target);
}

int TweenManager::Goto(int i_Id, float i_Time, bool i_AndPlay)
{
    return m_Pool->Goto(i_Id, i_Time, i_AndPlay);
}

int TweenManager::Goto(const void* i_Target, float i_Time, bool i_AndPlay)
{
    return m_Pool->Goto(i_Target, i_Time, i_AndPlay);
}

int TweenManager::KillAll(bool i_Complete)
{
    return m_Pool->KillAll(i_Complete);
}

// The span only borrows the ids, so the caller's array has to stay alive and unchanged during the
// call.
int TweenManager::KillAllExcept(std::span<const int> i_ExcludedIds)
{
    return m_Pool->KillAllExcept(i_ExcludedIds);
}

bool TweenManager::IsTweening(int i_Id) const
{
    return m_Pool->IsTweening(i_Id);
}

bool TweenManager::IsTweening(const void* i_Target) const
{
    return m_Pool->IsTweening(i_Target);
}

size_t TweenManager::ActiveCount() const
{
    return m_Pool->ActiveCount();
}

size_t TweenManager::PoolCapacity() const
{
    return m_Pool->PoolCapacity();
}

void TweenManager::Reserve(size_t i_Slots)
{
    m_Pool->Reserve(i_Slots);
}
} // namespace Engine
