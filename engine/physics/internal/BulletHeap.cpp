#include "engine/physics/internal/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace Engine::BulletHeap
{
namespace
{
constexpr size_t k_Granule = 16;
constexpr size_t k_ClassCount = 32;        // blocks of up to 512 bytes are pooled
constexpr size_t k_ArenaBytes = 64 * 1024; // carved into blocks of one size

struct FreeBlock
{
    FreeBlock* Next;
};

struct Arena
{
    uintptr_t Begin;
    uintptr_t End;
    size_t SizeClass;
};

// Pooled blocks live in arenas of their size, so a free tells them by address alone; any other
// block is laid out as Bullet's own allocator lays it out (the heap's pointer just before the
// block), so one allocated before this pool took over is freed correctly too.
struct Pool
{
    std::mutex Mutex;
    std::array<FreeBlock*, k_ClassCount> Free{};
    std::array<uintptr_t, k_ClassCount> Next{}; // unused space of each class's newest arena
    std::array<uintptr_t, k_ClassCount> Limit{};
    std::vector<Arena> Arenas; // sorted by address
    std::atomic<size_t> HeapAllocations{0};
};

// Never destroyed: Bullet objects may be freed during static destruction.
Pool& ThePool()
{
    static Pool* const s_Pool = new Pool;
    return *s_Pool;
}

void* HeapAllocate(size_t i_Size, size_t i_Alignment)
{
    ThePool().HeapAllocations.fetch_add(1, std::memory_order_relaxed);
    void* raw = std::malloc(i_Size + sizeof(void*) + i_Alignment - 1);
    if (!raw)
        throw std::bad_alloc();
    uintptr_t address = reinterpret_cast<uintptr_t>(raw) + sizeof(void*);
    address = (address + i_Alignment - 1) / i_Alignment * i_Alignment;
    reinterpret_cast<void**>(address)[-1] = raw;
    return reinterpret_cast<void*>(address);
}

void* Allocate(size_t i_Size, int i_Alignment)
{
    const size_t alignment = i_Alignment > 0 ? static_cast<size_t>(i_Alignment) : k_Granule;
    const size_t size = std::max<size_t>(i_Size, 1);
    const size_t sizeClass = (size + k_Granule - 1) / k_Granule - 1;
    if (alignment > k_Granule || sizeClass >= k_ClassCount)
        return HeapAllocate(size, alignment);

    Pool& pool = ThePool();
    const std::lock_guard lock(pool.Mutex);
    if (FreeBlock* block = pool.Free[sizeClass])
    {
        pool.Free[sizeClass] = block->Next;
        return block;
    }
    const size_t blockBytes = (sizeClass + 1) * k_Granule;
    if (pool.Next[sizeClass] + blockBytes > pool.Limit[sizeClass])
    {
        pool.HeapAllocations.fetch_add(1, std::memory_order_relaxed);
        void* memory = std::aligned_alloc(64, k_ArenaBytes);
        if (!memory)
            throw std::bad_alloc();
        const Arena arena{reinterpret_cast<uintptr_t>(memory),
                          reinterpret_cast<uintptr_t>(memory) + k_ArenaBytes, sizeClass};
        pool.Arenas.insert(std::upper_bound(pool.Arenas.begin(), pool.Arenas.end(), arena.Begin,
                                            [](uintptr_t i_At, const Arena& i_Other)
                                            { return i_At < i_Other.Begin; }),
                           arena);
        pool.Next[sizeClass] = arena.Begin;
        pool.Limit[sizeClass] = arena.End;
    }
    void* block = reinterpret_cast<void*>(pool.Next[sizeClass]);
    pool.Next[sizeClass] += blockBytes;
    return block;
}

void Free(void* i_Block)
{
    if (!i_Block)
        return;
    const auto address = reinterpret_cast<uintptr_t>(i_Block);
    Pool& pool = ThePool();
    {
        const std::lock_guard lock(pool.Mutex);
        const auto after =
            std::upper_bound(pool.Arenas.begin(), pool.Arenas.end(), address,
                             [](uintptr_t i_At, const Arena& i_Arena) { return i_At < i_Arena.Begin; });
        if (after != pool.Arenas.begin() && address < std::prev(after)->End)
        {
            auto* block = static_cast<FreeBlock*>(i_Block);
            block->Next = pool.Free[std::prev(after)->SizeClass];
            pool.Free[std::prev(after)->SizeClass] = block;
            return;
        }
    }
    std::free(static_cast<void**>(i_Block)[-1]);
}

// Before main, so Bullet's allocations come here from the start.
const bool g_Installed = []
{
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
    return true;
}();
} // namespace

size_t AllocationCount()
{
    return ThePool().HeapAllocations.load(std::memory_order_relaxed);
}

bool IsInstalled()
{
    return g_Installed;
}
} // namespace Engine::BulletHeap
