// The checks as a release build compiles them, whatever the build type of this test program.

#include "BrokenCheck.h"

#include <gtest/gtest.h>

#include <optional>

#ifndef NDEBUG
#define NDEBUG
#define KS_ASSERT_RELEASE_TESTS_SET_NDEBUG
#endif
#include "engine/core/Assert.h"

namespace
{
int s_ReleaseConditionsEvaluated = 0;

bool ReleaseConditionFails()
{
    ++s_ReleaseConditionsEvaluated;
    return false;
}
} // namespace

TEST(AssertInReleaseBuild, ACheckStaysWhileAnAssertIsCompiledOut)
{
    s_ReleaseConditionsEvaluated = 0;
    KS_ASSERT(ReleaseConditionFails(), "compiled out in release");
    EXPECT_EQ(s_ReleaseConditionsEvaluated, 0);

    const std::optional<::Testing::BrokenCheck> broken =
        ::Testing::CatchBrokenCheck([] { KS_CHECK(ReleaseConditionFails(), "kept in release"); });
    EXPECT_EQ(s_ReleaseConditionsEvaluated, 1);
    ASSERT_TRUE(broken.has_value());
    EXPECT_EQ(broken->Expression, "ReleaseConditionFails()");
    EXPECT_EQ(broken->Message, "kept in release");
}

// Files compiled after this one in a unity batch get this build's checks back.
#ifdef KS_ASSERT_RELEASE_TESTS_SET_NDEBUG
#undef NDEBUG
#undef KS_ASSERT_RELEASE_TESTS_SET_NDEBUG
#include "engine/core/Assert.h"
#endif
