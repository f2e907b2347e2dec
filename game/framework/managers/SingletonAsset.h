#pragma once

#include "engine/core/Assert.h"

#include <memory>
#include <utility>

namespace KestruneSDKSlim
{
// Base of the configuration assets. The program loads each asset once at start-up and hands it over
// here; it then lives for the whole run. Instance() is nullptr until an asset was provided, so a
// caller that runs without configuration fails on use rather than reading made-up values.
template <typename T> class SingletonAsset
{
public:
    static T* Instance() { return s_Instance.get(); }
    // For code that only runs inside a loaded game, where a missing asset is a start-up fault.
    static T& Required()
    {
        KS_CHECK(s_Instance, "the configuration asset is provided before the scene loads");
        return *s_Instance;
    }

    static void Provide(std::unique_ptr<T> i_Asset) { s_Instance = std::move(i_Asset); }

    // Tests only: forget the asset so the next test starts without one.
    static void Reset() { s_Instance.reset(); }

private:
    static inline std::unique_ptr<T> s_Instance;
};
} // namespace KestruneSDKSlim
