#pragma once

#include "engine/tween/TweenHandle.h"

namespace Engine
{
// A handle to a sequence: a timeline of nested tweens, intervals and callbacks that plays as one
// tween. Build it before its first update; the sequence then owns what was added (killing it kills
// them, and their own kill callbacks run before the sequence's). A nested tween's delay shifts it
// on the timeline, endless loops inside a sequence play once, and the nested tween's id, target,
// clock and pause state are ignored. Adding a stale handle does nothing.
//
// While the sequence plays forward, nested tweens run their start, update and complete callbacks
// and inserted callbacks run as their time is reached (also at the very start and end). Played
// backwards (a yoyo loop) only values and update callbacks follow; Goto and Complete jump without
// any nested callback.
class SequenceHandle : public BasicTweenHandle<SequenceHandle>
{
public:
    SequenceHandle() = default;

    // At the current end of the sequence.
    SequenceHandle Append(const TweenHandleBase& i_Tween) const;
    // At the start time of the tween most recently appended or inserted.
    SequenceHandle Join(const TweenHandleBase& i_Tween) const;
    SequenceHandle Insert(float i_AtTime, const TweenHandleBase& i_Tween) const;
    SequenceHandle AppendInterval(float i_Seconds) const;
    // Shifts everything already added later by i_Seconds.
    SequenceHandle PrependInterval(float i_Seconds) const;
    SequenceHandle AppendCallback(TweenCallback i_Callback) const;
    SequenceHandle InsertCallback(float i_AtTime, TweenCallback i_Callback) const;

    operator TweenHandle() const { return TweenHandle(m_Pool, m_Index, m_Generation); }

private:
    SequenceHandle(TweenPool* i_Pool, uint32_t i_Index, uint32_t i_Generation)
        : BasicTweenHandle(i_Pool, i_Index, i_Generation)
    {
    }

    friend class TweenPool;
};
} // namespace Engine
