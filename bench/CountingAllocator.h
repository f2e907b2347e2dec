#pragma once

// Replaces the program's global allocation functions with counting ones, so a benchmark can
// measure its own heap allocations. Include from exactly one source file of a benchmark program.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Every heap allocation of the program goes through these, so a benchmark can count its own.
namespace
{
std::atomic<size_t> g_Allocations{0};
} // namespace

inline size_t AllocationCount()
{
    return g_Allocations.load(std::memory_order_relaxed);
}

namespace
{

void* CountedAllocate(std::size_t i_Size, std::size_t i_Alignment = 0)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t size = i_Size == 0 ? 1 : i_Size;
    void* block = i_Alignment > alignof(std::max_align_t)
                      ? std::aligned_alloc(i_Alignment, (size + i_Alignment - 1) / i_Alignment * i_Alignment)
                      : std::malloc(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}
} // namespace

void* operator new(std::size_t i_Size)
{
    return CountedAllocate(i_Size);
}
void* operator new[](std::size_t i_Size)
{
    return CountedAllocate(i_Size);
}
void* operator new(std::size_t i_Size, std::align_val_t i_Align)
{
    return CountedAllocate(i_Size, static_cast<std::size_t>(i_Align));
}
void* operator new[](std::size_t i_Size, std::align_val_t i_Align)
{
    return CountedAllocate(i_Size, static_cast<std::size_t>(i_Align));
}
void* operator new(std::size_t i_Size, const std::nothrow_t&) noexcept
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(i_Size == 0 ? 1 : i_Size);
}
void* operator new[](std::size_t i_Size, const std::nothrow_t&) noexcept
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(i_Size == 0 ? 1 : i_Size);
}
void operator delete(void* i_Block) noexcept
{
    std::free(i_Block);
}
void operator delete[](void* i_Block) noexcept
{
    std::free(i_Block);
}
void operator delete(void* i_Block, std::size_t) noexcept
{
    std::free(i_Block);
}
void operator delete[](void* i_Block, std::size_t) noexcept
{
    std::free(i_Block);
}
void operator delete(void* i_Block, std::align_val_t) noexcept
{
    std::free(i_Block);
}
void operator delete[](void* i_Block, std::align_val_t) noexcept
{
    std::free(i_Block);
}
void operator delete(void* i_Block, std::size_t, std::align_val_t) noexcept
{
    std::free(i_Block);
}
void operator delete[](void* i_Block, std::size_t, std::align_val_t) noexcept
{
    std::free(i_Block);
}
