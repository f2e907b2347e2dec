/*
 * Answers from a compile-time constant unless the one static override is set, which the scoped
 * object swaps in and out.
 */
#include "game/framework/config/DebugBuild.h"

namespace KestruneSDKSlim
{
namespace
{
#ifdef NDEBUG
constexpr bool k_IsDebugBuild = false;
#else
constexpr bool k_IsDebugBuild = true;
#endif

std::optional<bool> s_Override;
} // namespace

bool IsDebugBuild()
{
    return s_Override.value_or(k_IsDebugBuild);
}

// Saves the old override first, even an empty one, so nesting unwinds correctly.
ScopedDebugBuildOverride::ScopedDebugBuildOverride(bool i_IsDebugBuild) : m_Previous(s_Override)
{
    s_Override = i_IsDebugBuild;
}

ScopedDebugBuildOverride::~ScopedDebugBuildOverride()
{
    s_Override = m_Previous;
}
} // namespace KestruneSDKSlim
