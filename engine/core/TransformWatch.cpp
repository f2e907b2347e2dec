/*
 * Links a watch into two places at once: a singly linked chain headed by its transform, and a slot
 * in a log's vector. Stopping nulls the slot instead of erasing it, so the indices that other
 * watches hold stay right. Reading or clearing the log skips those nulls and resets the index of
 * each watch it finds.
 */
#include "engine/core/TransformWatch.h"

#include "engine/core/Assert.h"
#include "engine/core/Transform.h"

namespace Engine
{
void TransformWatch::Start(Transform& i_Transform, TransformChangeLog& i_Log)
{
    Stop();
    m_Transform = &i_Transform;
    m_Log = &i_Log;
    m_Next = i_Transform.m_Watches;
    i_Transform.m_Watches = this;
    i_Transform.m_Watched = true;
    // Whatever it keeps in step is compared once from here.
    List();
}

void TransformWatch::Stop()
{
    if (!m_Transform)
        return;
    for (TransformWatch** link = &m_Transform->m_Watches; *link; link = &(*link)->m_Next)
        if (*link == this)
        {
            *link = m_Next;
            break;
        }
    // Other watches may remain on the chain, so the flag drops only with the last one.
    m_Transform->m_Watched = m_Transform->m_Watches != nullptr;
    if (m_LogIndex != k_NotListed)
        m_Log->m_Watches[m_LogIndex] = nullptr;
    m_LogIndex = k_NotListed;
    m_Transform = nullptr;
    m_Log = nullptr;
    m_Next = nullptr;
}

void TransformWatch::List()
{
    if (m_LogIndex != k_NotListed)
        return;
    m_LogIndex = static_cast<uint32_t>(m_Log->m_Watches.size());
    m_Log->m_Watches.push_back(this);
}

void TransformChangeLog::Take(std::vector<TransformWatch*>& o_Watches)
{
    o_Watches.clear();
    for (TransformWatch* watch : m_Watches)
        if (watch)
        {
            // Without this reset List would return early and later changes would go unlisted.
            watch->m_LogIndex = TransformWatch::k_NotListed;
            o_Watches.push_back(watch);
        }
    m_Watches.clear();
}

void TransformChangeLog::Clear()
{
    for (TransformWatch* watch : m_Watches)
        if (watch)
            watch->m_LogIndex = TransformWatch::k_NotListed;
    m_Watches.clear();
}
} // namespace Engine
