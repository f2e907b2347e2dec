#pragma once

#include <optional>

namespace KestruneSDKSlim
{
// True in a build without NDEBUG. Every debug-only behaviour asks this one function, so a test in a
// debug build can check what a release build does.
bool IsDebugBuild();

// Tests only: makes IsDebugBuild() answer i_IsDebugBuild until destroyed. Nesting restores in order.
class ScopedDebugBuildOverride
{
public:
    explicit ScopedDebugBuildOverride(bool i_IsDebugBuild);
    ~ScopedDebugBuildOverride();

    ScopedDebugBuildOverride(const ScopedDebugBuildOverride&) = delete;
    ScopedDebugBuildOverride& operator=(const ScopedDebugBuildOverride&) = delete;

private:
    std::optional<bool> m_Previous;
};
} // namespace KestruneSDKSlim
