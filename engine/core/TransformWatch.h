#pragma once

#include <cstdint>
#include <vector>

namespace Engine
{
class Transform;
class TransformChangeLog;

// Something kept in step with a transform's world pose (a physics body, a static collider) is
// listed in its log whenever that pose may have changed: the transform's own values or a parent's,
// a world pose set on it. It is listed once until the log is read, so whoever keeps a crowd in
// step looks at the listed ones instead of at all of them. Main thread only, like transforms.
class TransformWatch
{
public:
    // What the watch stands for, for the log's reader.
    explicit TransformWatch(void* i_Owner) : m_Owner(i_Owner) {}
    ~TransformWatch() { Stop(); }
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;

    // Watches i_Transform from now on (another one's watch ends), and is listed at once.
    void Start(Transform& i_Transform, TransformChangeLog& i_Log);
    // Not listed any more, and not again until started.
    void Stop();
    bool IsWatching() const { return m_Transform != nullptr; }
    void* Owner() const { return m_Owner; }

private:
    friend class Transform;
    friend class TransformChangeLog;
    static constexpr uint32_t k_NotListed = UINT32_MAX;

    void List();

    void* m_Owner;
    Transform* m_Transform = nullptr;
    TransformChangeLog* m_Log = nullptr;
    TransformWatch* m_Next = nullptr; // the next watch on the same transform
    uint32_t m_LogIndex = k_NotListed;
};

class TransformChangeLog
{
public:
    TransformChangeLog() = default;
    ~TransformChangeLog() { Clear(); }
    TransformChangeLog(const TransformChangeLog&) = delete;
    TransformChangeLog& operator=(const TransformChangeLog&) = delete;

    // Hands the watches listed since the last take to o_Watches (cleared first), in the order
    // they were listed, and unlists them: a later change lists them again. Stopped watches are
    // left out. The taker must read each taken transform's world pose: a transform left stale is
    // not marked again by its parents, so a later move would never list it.
    void Take(std::vector<TransformWatch*>& o_Watches);
    // Unlists every watch.
    void Clear();
    bool IsEmpty() const { return m_Watches.empty(); }

private:
    friend class TransformWatch;
    std::vector<TransformWatch*> m_Watches; // null where a watch stopped after it was listed
};
} // namespace Engine
