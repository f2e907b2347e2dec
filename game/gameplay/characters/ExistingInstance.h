#pragma once

namespace KestruneSDKSlim
{
// The scene's manager of that kind, or null; unlike Instance() it never makes one, so a scene
// without (a test's small arena) is not given an empty manager as a side effect.
template <typename T> T* ExistingInstance()
{
    return T::IsInstanceNull() ? nullptr : T::Instance();
}
} // namespace KestruneSDKSlim
