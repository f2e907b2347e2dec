#pragma once

#include <cstddef>

namespace Engine::BulletHeap
{
// Bullet allocates through here (set up before main): blocks of up to 512 bytes are carved from
// arenas of their size and, once freed, handed out again, so the churn of its trees and caches
// during play (proxies moving between sets, contacts coming and going) stops reaching the heap
// once the game has warmed up. Larger or more strictly aligned blocks come from the heap and go
// back to it. The arenas are kept for the life of the program.

// Heap allocations made for Bullet so far; blocks reused from the free lists do not count.
size_t AllocationCount();
// Whether Bullet's allocations come here (false only if something replaced the hook).
bool IsInstalled();
} // namespace Engine::BulletHeap
