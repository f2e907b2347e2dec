#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <utility>

namespace Engine
{
class TweenManager;
class TweenPool;

// A weak reference to a pooled tween or sequence: slot index plus the slot's generation. Once the
// tween is killed (or completes with auto-kill) every operation on the handle does nothing and
// IsActive() reads false, even after the slot has been reused. A handle must not outlive its
// manager.
class TweenHandleBase
{
public:
    TweenHandleBase() = default;

    // Alive: not killed. A completed tween with auto-kill off stays active until killed.
    bool IsActive() const;
    // Active, started or waiting out its delay, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Position on the tween's own timeline (all loops, delay excluded), in seconds.
    float Elapsed() const;
    // One loop's duration; for a sequence, the length of its content.
    float Duration() const;
    int CompletedLoops() const;
    int Id() const;

    // The kill callback runs; with i_Complete the tween completes first (complete callback, then kill
    // callback). Operations on a tween nested in a sequence are ignored: the sequence owns it.
    void Kill(bool i_Complete = false);
    // Jumps to the end (for endless loops, the end of the current loop), runs the complete
    // callback and, with auto-kill, the kill callback. Callbacks nested in a sequence are skipped.
    void Complete();
    void Pause();
    void Play();
    // Sets the position on the tween's timeline (delay skipped, clamped to its length), applies the
    // value at once and keeps playing or paused as before; i_AndPlay resumes a paused tween. Reaching
    // the end completes the tween. Callbacks nested in a sequence are skipped.
    void Goto(float i_Time, bool i_AndPlay = false);

    // Forgets the tween (the handle reads inactive); the tween itself keeps running.
    void Reset() { *this = TweenHandleBase{}; }

    TweenManager* Manager() const;
    friend bool operator==(const TweenHandleBase&, const TweenHandleBase&) = default;

protected:
    TweenHandleBase(TweenPool* i_Pool, uint32_t i_Index, uint32_t i_Generation)
        : m_Pool(i_Pool), m_Index(i_Index), m_Generation(i_Generation)
    {
    }

    // The moments of a tween's life a callback can be set for.
    enum class eHook : uint8_t
    {
        Start,
        Update,
        Complete,
        Kill,
    };

    void DoSetEase(eEase i_Ease) const;
    void DoSetEaseCurve(EaseCurve i_Curve) const;
    void DoSetId(int i_Id) const;
    void DoSetTarget(const void* i_Target) const;
    void DoSetDelay(float i_Delay) const;
    void DoSetLoops(int i_Loops, eLoopType i_LoopType) const;
    void DoSetUpdate(bool i_Unscaled) const;
    void DoSetAutoKill(bool i_AutoKill) const;
    void DoSetRelative(bool i_Relative) const;
    void DoFrom(eTweenValueKind i_Kind, const TweenValue& i_Value) const;
    void DoSetHook(eHook i_Hook, TweenCallback i_Callback) const;
    // The slot of the live tween named, or the manager's "none".
    uint32_t LiveSlot() const;

    TweenPool* m_Pool = nullptr;
    uint32_t m_Index = 0;
    uint32_t m_Generation = 0;

    friend class TweenPool;
};

// The fluent configuration shared by tweens and sequences; each call returns the handle again.
// Configure a tween before adding it to a sequence: afterwards its delay and loops are fixed.
template <typename Self> class BasicTweenHandle : public TweenHandleBase
{
public:
    BasicTweenHandle() = default;

    // Tweens default to OutQuad (also what Unset means), sequences to Linear.
    Self SetEase(eEase i_Ease) const
    {
        DoSetEase(i_Ease);
        return AsSelf();
    }
    Self SetEase(EaseCurve i_Curve) const
    {
        DoSetEaseCurve(std::move(i_Curve));
        return AsSelf();
    }
    Self SetId(int i_Id) const
    {
        DoSetId(i_Id);
        return AsSelf();
    }
    // Any address the caller chooses (usually the tweened object) for kill and complete by target.
    Self SetTarget(const void* i_Target) const
    {
        DoSetTarget(i_Target);
        return AsSelf();
    }
    Self SetDelay(float i_Seconds) const
    {
        DoSetDelay(i_Seconds);
        return AsSelf();
    }
    // i_Loops: the number of plays, -1 for endless.
    Self SetLoops(int i_Loops, eLoopType i_LoopType = eLoopType::Restart) const
    {
        DoSetLoops(i_Loops, i_LoopType);
        return AsSelf();
    }
    // True: driven by unscaled (real) time, unaffected by the time scale.
    Self SetUpdate(bool i_Unscaled) const
    {
        DoSetUpdate(i_Unscaled);
        return AsSelf();
    }
    // On by default: a tween is killed when it completes. Off: it stays, complete, until killed.
    Self SetAutoKill(bool i_AutoKill) const
    {
        DoSetAutoKill(i_AutoKill);
        return AsSelf();
    }
    // The end value is an offset from the start value (a rotation applied after the start one).
    Self SetRelative(bool i_Relative = true) const
    {
        DoSetRelative(i_Relative);
        return AsSelf();
    }
    // Starts from i_Value instead of the getter's value; the value is applied at once.
    template <TweenableValue T> Self From(const T& i_Value) const
    {
        DoFrom(TweenValueTraits<T>::k_Kind, TweenValueTraits<T>::Pack(i_Value));
        return AsSelf();
    }

    // When the tween starts, after its delay and before its start value is read (the callback may
    // still set up the value the tween starts from).
    Self OnStart(TweenCallback i_Callback) const
    {
        DoSetHook(eHook::Start, std::move(i_Callback));
        return AsSelf();
    }
    // After every update that moved the tween, once its value is applied.
    Self OnUpdate(TweenCallback i_Callback) const
    {
        DoSetHook(eHook::Update, std::move(i_Callback));
        return AsSelf();
    }
    // When the last loop ends (or on Complete), before the kill callback.
    Self OnComplete(TweenCallback i_Callback) const
    {
        DoSetHook(eHook::Complete, std::move(i_Callback));
        return AsSelf();
    }
    // When the tween dies for any reason: killed, or completed with auto-kill. Runs once.
    Self OnKill(TweenCallback i_Callback) const
    {
        DoSetHook(eHook::Kill, std::move(i_Callback));
        return AsSelf();
    }

protected:
    BasicTweenHandle(TweenPool* i_Pool, uint32_t i_Index, uint32_t i_Generation)
        : TweenHandleBase(i_Pool, i_Index, i_Generation)
    {
    }

private:
    Self AsSelf() const { return static_cast<const Self&>(*this); }
};

class TweenHandle : public BasicTweenHandle<TweenHandle>
{
public:
    TweenHandle() = default;

private:
    TweenHandle(TweenPool* i_Pool, uint32_t i_Index, uint32_t i_Generation)
        : BasicTweenHandle(i_Pool, i_Index, i_Generation)
    {
    }

    friend class SequenceHandle;
    friend class TweenPool;
};
} // namespace Engine
