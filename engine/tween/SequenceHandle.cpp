/*
 * Builds a sequence's timeline by passing each request, together with this handle, to the pool
 * that holds the sequence. A handle without a pool drops the request; whether a handle is stale is
 * not tested here but left to the pool. Each method returns a copy of the handle, so calls can be
 * chained.
 */
#include "engine/tween/SequenceHandle.h"

#include "engine/tween/internal/TweenPool.h"

namespace Engine
{
// Append and Join carry no time of their own and pass 0; the placement tells them apart.
SequenceHandle SequenceHandle::Append(const TweenHandleBase& i_Tween) const
{
    if (m_Pool)
        m_Pool->SequenceAdd(*this, TweenPool::ePlacement::Append, 0.0f, i_Tween);
    return *this;
}

SequenceHandle SequenceHandle::Join(const TweenHandleBase& i_Tween) const
{
    if (m_Pool)
        m_Pool->SequenceAdd(*this, TweenPool::ePlacement::Join, 0.0f, i_Tween);
    return *this;
}

SequenceHandle SequenceHandle::Insert(float i_AtTime, const TweenHandleBase& i_Tween) const
{
    if (m_Pool)
        m_Pool->SequenceAdd(*this, TweenPool::ePlacement::Insert, i_AtTime, i_Tween);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float i_Seconds) const
{
    if (m_Pool)
        m_Pool->SequenceInterval(*this, i_Seconds, false);
    return *this;
}

// Differs from AppendInterval only in the last argument, true for the front.
SequenceHandle SequenceHandle::PrependInterval(float i_Seconds) const
{
    if (m_Pool)
        m_Pool->SequenceInterval(*this, i_Seconds, true);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(TweenCallback i_Callback) const
{
    if (m_Pool)
        m_Pool->SequenceAddCallback(*this, true, 0.0f, std::move(i_Callback));
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float i_AtTime, TweenCallback i_Callback) const
{
    if (m_Pool)
        m_Pool->SequenceAddCallback(*this, false, i_AtTime, std::move(i_Callback));
    return *this;
}
} // namespace Engine
