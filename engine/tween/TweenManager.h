#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/TweenValue.h"

#include <cstddef>
#include <memory>
#include <span>
#include <utility>

namespace Engine
{
class TweenPool;

// The scheduler of every tween, sequence and delayed call. Main thread only.
//
// Tweens live in pooled slots that are reused once they die, so after the pool has grown to the
// largest number alive at once, creating, running and killing tweens allocates nothing.
//
// Update passes: tweens advance in creation order. A callback may create tweens (they first
// advance at the next update), kill or complete any tween, itself included (a killed tween is
// skipped for the rest of the pass, and its slot is reused only after the pass), pause, play or
// Goto any tween. A tween created outside an update advances by the whole delta of the next one.
//
// Callback order of one tween: start, update..., complete, kill. Killing without completing runs
// only the kill callback. Kill callbacks run at once, inside the call that kills.
class TweenManager
{
public:
    TweenManager();
    // Drops every tween without running any callback: what they refer to may be gone.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The instance the game uses.
    static TweenManager& Default();

    // Each tween takes the scaled delta unless it was set to unscaled time.
    void Update(float i_ScaledDelta, float i_UnscaledDelta);

    // Tweens the value read by i_Getter (at the start, after any delay) to i_End, writing it through
    // i_Setter at every update.
    template <TweenableValue T, ValueGetterOf<T> Getter, ValueSetterOf<T> Setter>
    TweenHandle To(Getter&& i_Getter, Setter&& i_Setter, const T& i_End, float i_Duration)
    {
        return CreateValue(TweenValueTraits<T>::k_Kind, WrapGetter<T>(std::forward<Getter>(i_Getter)),
                           WrapSetter<T>(std::forward<Setter>(i_Setter)), TweenValueTraits<T>::Pack(i_End),
                           i_Duration);
    }

    // A plain value from i_From to i_To; i_From is applied at once.
    template <TweenableValue T, ValueSetterOf<T> Setter>
    TweenHandle Value(const T& i_From, const T& i_To, float i_Duration, Setter&& i_Setter)
    {
        TweenHandle handle = CreateValue(TweenValueTraits<T>::k_Kind, TweenGetter{},
                                         WrapSetter<T>(std::forward<Setter>(i_Setter)),
                                         TweenValueTraits<T>::Pack(i_To), i_Duration);
        return handle.From(i_From);
    }

    // Shakes the value around its start value: first towards start + i_Punch, swinging back past
    // the start by up to i_Elasticity (0..1) of each swing, i_Vibrato oscillations per second
    // (at least one), dying out to land exactly on the start value. Linear easing by default.
    template <PunchableValue T, ValueGetterOf<T> Getter, ValueSetterOf<T> Setter>
    TweenHandle Punch(Getter&& i_Getter, Setter&& i_Setter, const T& i_Punch, float i_Duration,
                      int i_Vibrato = 10, float i_Elasticity = 1.0f)
    {
        return CreatePunch(TweenValueTraits<T>::k_Kind, WrapGetter<T>(std::forward<Getter>(i_Getter)),
                           WrapSetter<T>(std::forward<Setter>(i_Setter)), TweenValueTraits<T>::Pack(i_Punch),
                           i_Duration, i_Vibrato, i_Elasticity);
    }

    // Runs i_Callback after i_Delay seconds, on real time unless i_IgnoreTimeScale is false.
    // Completing the call runs the callback at once; killing it means it never runs.
    TweenHandle DelayedCall(float i_Delay, TweenCallback i_Callback, bool i_IgnoreTimeScale = true);

    SequenceHandle Sequence();

    // By id and by target: every tween not nested in a sequence that carries it. Each returns how
    // many tweens it affected.
    int Kill(int i_Id, bool i_Complete = false);
    int Kill(const void* i_Target, bool i_Complete = false);
    int Complete(int i_Id);
    int Complete(const void* i_Target);
    int Pause(int i_Id);
    int Pause(const void* i_Target);
    int Play(int i_Id);
    int Play(const void* i_Target);
    int Goto(int i_Id, float i_Time, bool i_AndPlay = false);
    int Goto(const void* i_Target, float i_Time, bool i_AndPlay = false);

    // Tweens created by the callbacks these run are not affected.
    int KillAll(bool i_Complete = false);
    // Kills, without completing, every tween whose id is not in the list; kill callbacks run.
    int KillAllExcept(std::span<const int> i_ExcludedIds);

    // Some tween with this id (or target) is alive and not complete.
    bool IsTweening(int i_Id) const;
    bool IsTweening(const void* i_Target) const;

    // Tweens and sequences alive, not counting the ones nested in sequences.
    size_t ActiveCount() const;
    // Slots the pool has grown to.
    size_t PoolCapacity() const;
    // Grows the pool to at least i_Slots slots up front.
    void Reserve(size_t i_Slots);

private:
    template <TweenableValue T, typename Getter> static TweenGetter WrapGetter(Getter&& i_Getter)
    {
        return TweenGetter([getter = std::forward<Getter>(i_Getter)]() mutable
                           { return TweenValueTraits<T>::Pack(static_cast<T>(getter())); });
    }
    template <TweenableValue T, typename Setter> static TweenSetter WrapSetter(Setter&& i_Setter)
    {
        return TweenSetter([setter = std::forward<Setter>(i_Setter)](const TweenValue& i_Value) mutable
                           { setter(TweenValueTraits<T>::Unpack(i_Value)); });
    }

    TweenHandle CreateValue(eTweenValueKind i_ValueKind, TweenGetter&& i_Getter, TweenSetter&& i_Setter,
                            const TweenValue& i_End, float i_Duration);
    TweenHandle CreatePunch(eTweenValueKind i_ValueKind, TweenGetter&& i_Getter, TweenSetter&& i_Setter,
                            const TweenValue& i_Punch, float i_Duration, int i_Vibrato, float i_Elasticity);

    // The slots and their playback (engine/tween/internal).
    std::unique_ptr<TweenPool> m_Pool;
};
} // namespace Engine
