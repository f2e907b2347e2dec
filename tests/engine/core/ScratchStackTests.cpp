#include "engine/core/ScratchStack.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;

// Nested leases must not alias or move each other's vectors, however deep the nesting goes,
// and a later lease at the same depth gets the grown vector back, emptied.
TEST(ScratchStack, NestedLeasesAreDistinctAndKeepTheirRoom)
{
    ScratchStack<int> stack;
    const int* outerData = nullptr;
    {
        ScratchStack<int>::Lease outer(stack);
        outer->assign(100, 7);
        outerData = outer->data();
        std::function<void(int)> nest = [&](int i_Depth)
        {
            ScratchStack<int>::Lease inner(stack);
            EXPECT_TRUE(inner->empty());
            inner->assign(10, i_Depth);
            if (i_Depth < 40)
                nest(i_Depth + 1);
            EXPECT_EQ(inner->size(), 10u);
            EXPECT_EQ(inner->front(), i_Depth);
        };
        nest(1);
        EXPECT_EQ(outer->data(), outerData);
        EXPECT_EQ(outer->size(), 100u);
        EXPECT_EQ(outer->back(), 7);
    }
    ScratchStack<int>::Lease again(stack);
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 100u);
    EXPECT_EQ(again->data(), outerData);
}
