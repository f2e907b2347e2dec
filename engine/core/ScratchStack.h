#pragma once

#include <cstddef>
#include <deque>
#include <vector>

namespace Engine
{
// Work lists for code that may re-enter itself through the hooks it calls (an OnEnable that
// activates another object, a Start that destroys one): each nesting level leases a vector of its
// own, and the vector keeps its capacity for the next lease, so a steady frame allocates nothing.
template <typename T> class ScratchStack
{
public:
    class Lease
    {
    public:
        explicit Lease(ScratchStack& io_Stack) : m_Stack(io_Stack), m_Items(io_Stack.Take()) {}
        ~Lease() { m_Stack.Give(); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return m_Items; }
        std::vector<T>* operator->() { return &m_Items; }

    private:
        ScratchStack& m_Stack;
        std::vector<T>& m_Items;
    };

private:
    std::vector<T>& Take()
    {
        // A deque: growing it leaves the vectors leased by the outer levels where they are.
        if (m_Depth == m_Levels.size())
            m_Levels.emplace_back();
        return m_Levels[m_Depth++];
    }
    void Give() { m_Levels[--m_Depth].clear(); }

    std::deque<std::vector<T>> m_Levels;
    size_t m_Depth = 0;
};
} // namespace Engine
