/*
 * Checks the allocator behind Bullet's aligned allocation calls through its running allocation
 * count. Freed small blocks must be reused without raising that count, while a large or an
 * over-aligned request must each raise it by one.
 */
#include "engine/physics/internal/BulletHeap.h"

#include <LinearMath/btAlignedAllocator.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace Engine;

TEST(BulletHeap, FreedSmallBlocksAreHandedOutAgainWithoutTheHeap)
{
    ASSERT_TRUE(BulletHeap::IsInstalled());
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i)
    {
        blocks.push_back(btAlignedAlloc(48, 16));
        std::memset(blocks.back(), 0xab, 48);
    }
    for (void* block : blocks)
        btAlignedFree(block);

    // Read after all 64 blocks are freed, so an unchanged count later means the second round lived
    // on them alone.
    const size_t before = BulletHeap::AllocationCount();
    for (void*& block : blocks)
    {
        block = btAlignedAlloc(40, 16); // the same size class
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    }
    EXPECT_EQ(BulletHeap::AllocationCount(), before);
    for (void* block : blocks)
        btAlignedFree(block);
}

TEST(BulletHeap, LargeAndOverAlignedBlocksComeFromTheHeapAligned)
{
    const size_t before = BulletHeap::AllocationCount();
    void* large = btAlignedAlloc(100000, 16);
    // Just 32 bytes, but asking for 64-byte alignment still makes it count like the 100000-byte
    // block.
    void* aligned = btAlignedAlloc(32, 64);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(large) % 16, 0u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(aligned) % 64, 0u);
    std::memset(large, 1, 100000);
    std::memset(aligned, 2, 32);
    EXPECT_EQ(BulletHeap::AllocationCount(), before + 2);
    btAlignedFree(large);
    btAlignedFree(aligned);
    btAlignedFree(nullptr);
}
