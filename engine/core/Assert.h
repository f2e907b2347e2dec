// Invariant checks with a failure handler that can be replaced, so that a test sees a broken
// invariant as a failure of that test instead of the whole test program aborting.
//
//     KS_ASSERT(index < m_Count, "a handle resolves only to a live slot");
//     KS_CHECK(size <= capacity, "a write past the pool would corrupt its neighbour");
//
// KS_ASSERT is checked in debug builds only. KS_CHECK stays in every build: use it where going on
// past a broken invariant would touch memory that is not ours. The message, a string literal, says
// what the invariant protects.
#ifndef KS_ENGINE_CORE_ASSERT_H
#define KS_ENGINE_CORE_ASSERT_H

namespace Engine
{
// i_Expression is the source text of the check; i_Message says what the invariant protects.
using AssertHandler = void (*)(const char* i_Expression, const char* i_Message, const char* i_File,
                               int i_Line);

// The handler runs on a failed check. When it returns, the failure is written to standard error
// and the process aborts; a test handler may throw instead, which ends the current test. Returns
// the handler it replaces. Null restores the default, which only writes the failure.
AssertHandler SetAssertHandler(AssertHandler i_Handler);

// Out of line and cold, so that a check costs its caller a compare and a branch not taken.
[[noreturn]] [[gnu::cold]] [[gnu::noinline]] void
AssertFailed(const char* i_Expression, const char* i_Message, const char* i_File, int i_Line);
} // namespace Engine

#define KS_CHECK(condition, message)                                                                         \
    (__builtin_expect(static_cast<bool>(condition), 1)                                                       \
         ? static_cast<void>(0)                                                                              \
         : ::Engine::AssertFailed(#condition, "" message, __FILE__, __LINE__))

#endif // KS_ENGINE_CORE_ASSERT_H

// Outside the guard on purpose: like the standard assert, KS_ASSERT follows NDEBUG as it stands
// where this header is included, also when a unity build has included it before.
#undef KS_ASSERT
#ifdef NDEBUG
// Unevaluated, yet still compiled: a check cannot rot in debug-only code, and the names it reads
// count as used.
#define KS_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)) + sizeof("" message))
#else
#define KS_ASSERT(condition, message) KS_CHECK(condition, message)
#endif
