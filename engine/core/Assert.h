#pragma once

// Invariant checks with a failure handler that can be replaced, so that a test sees a broken
// invariant as a failure of that test instead of the whole test program aborting.
//
//     KS_ASSERT(index < m_Count, "a handle resolves only to a live slot");
//     KS_CHECK(size <= capacity, "a write past the pool would corrupt its neighbour");
//
// KS_ASSERT is checked in debug builds only. KS_CHECK stays in every build: use it where going on
// past a broken invariant would touch memory that is not ours.
namespace Engine
{
// i_Expression is the source text of the check; i_Message says what the invariant protects.
using AssertHandler = void (*)(const char* i_Expression, const char* i_Message, const char* i_File,
                               int i_Line);

// The handler runs on a failed check. When it returns, the process aborts; a test handler may throw
// instead, which ends the current test. Returns the handler it replaces. Null restores the default,
// which logs the failure on standard error.
AssertHandler SetAssertHandler(AssertHandler i_Handler);

[[noreturn]] void AssertFailed(const char* i_Expression, const char* i_Message, const char* i_File,
                               int i_Line);
} // namespace Engine

#define KS_CHECK(condition, message)                                                                         \
    ((condition) ? static_cast<void>(0) : ::Engine::AssertFailed(#condition, message, __FILE__, __LINE__))

#ifdef NDEBUG
#define KS_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#else
#define KS_ASSERT(condition, message) KS_CHECK(condition, message)
#endif
