#pragma once

#include "engine/tween/TweenHandle.h"

#include <functional>

namespace KestruneSDKSlim
{
// Keeps an ad kind loading after failures: each failure in a row waits twice as long as the last
// before the next load (2, 4, 8, 16 s, then 16 s each), and a load that fills starts over at 2 s.
// The wait is a real-time delayed call that a game reset does not kill. Main thread only.
class AdLoadRetry
{
public:
    static constexpr int k_MaxExponent = 4;

    // A load filled: the next failure waits the shortest time again.
    void OnLoaded() { m_RetryAttempt = 0; }
    // A load failed: i_Load runs after the next wait. Returns that wait in seconds.
    double OnLoadFailed(std::function<void()> i_Load);
    // Drops every pending retry (the owner is going).
    void Cancel();

    int RetryAttempt() const { return m_RetryAttempt; }
    double RetryDelay() const { return m_RetryDelay; }

private:
    int m_RetryAttempt = 0;
    double m_RetryDelay = 0.0;
    Engine::TweenHandle m_Pending;
};
} // namespace KestruneSDKSlim
