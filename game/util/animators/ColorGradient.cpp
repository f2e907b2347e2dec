/*
 * Sorts colour keys once at construction, so that evaluation can find the two neighbours of a time
 * by binary search.
 */
#include "game/util/animators/ColorGradient.h"

#include <algorithm>

namespace KestruneSDKSlim
{
ColorGradient::ColorGradient(std::vector<Key> i_Keys) : m_Keys(std::move(i_Keys))
{
    // The stable sort keeps keys of equal time in the order given, which allows a hard colour
    // step.
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Key& i_A, const Key& i_B) { return i_A.Time < i_B.Time; });
}

Engine::Color ColorGradient::Evaluate(float i_Time) const
{
    if (m_Keys.empty())
        return Engine::Color::White();
    // The negated test also sends a NaN time to the first key.
    if (!(i_Time > m_Keys.front().Time))
        return m_Keys.front().Color;
    if (i_Time >= m_Keys.back().Time)
        return m_Keys.back().Color;
    // The two returns above guarantee that a key exists on both sides, so next and next - 1 are
    // valid.
    const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), i_Time,
                                       [](float i_T, const Key& i_Key) { return i_T < i_Key.Time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.Time - a.Time;
    // Between keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
    const float t = span > 0.0f ? (i_Time - a.Time) / span : 1.0f;
    return a.Color + (b.Color - a.Color) * t;
}
} // namespace KestruneSDKSlim
