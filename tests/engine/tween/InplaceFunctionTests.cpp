/*
 * Checks that the callable wrapper passes one captured state along on a move, destroys it when
 * cleared, and tests false when it holds nothing or was built from a null function pointer.
 */
#include "engine/core/InplaceFunction.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Engine;

namespace
{
TEST(InplaceFunction, CallsMovesAndDestroysItsCallable)
{
    auto counter = std::make_shared<int>(0);
    std::weak_ptr<int> watch = counter;
    InplaceFunction<int(int)> add = [counter](int i_By) { return *counter += i_By; };
    // Leaves the capture as sole owner of the counter, so the weak pointer expires exactly when
    // the wrapper destroys its callable.
    counter.reset();
    EXPECT_EQ(add(2), 2);

    InplaceFunction<int(int)> moved = std::move(add);
    EXPECT_FALSE(add);
    EXPECT_EQ(moved(3), 5); // same state, not a copy

    InplaceFunction<int(int)> assigned;
    assigned = std::move(moved);
    EXPECT_EQ(assigned(1), 6);
    EXPECT_FALSE(watch.expired());
    assigned = nullptr;
    EXPECT_TRUE(watch.expired());
}

TEST(InplaceFunction, EmptyStates)
{
    InplaceFunction<void()> empty;
    EXPECT_FALSE(empty);
    void (*none)() = nullptr;
    InplaceFunction<void()> fromNullPointer = none;
    EXPECT_FALSE(fromNullPointer);
}

TEST(InplaceFunction, MutableCallableKeepsItsState)
{
    InplaceFunction<int()> next = [n = 0]() mutable { return ++n; };
    next();
    EXPECT_EQ(next(), 2);
}
} // namespace
