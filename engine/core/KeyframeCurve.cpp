#include "engine/core/KeyframeCurve.h"

#include "engine/core/Assert.h"

#include <algorithm>
#include <utility>

namespace Engine
{
namespace
{
bool EarlierThan(const Keyframe& i_A, const Keyframe& i_B)
{
    return i_A.Time < i_B.Time;
}
} // namespace

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> i_Keys) : m_Keys(std::move(i_Keys))
{
    std::stable_sort(m_Keys.begin(), m_Keys.end(), EarlierThan);
}

void KeyframeCurve::AddKey(const Keyframe& i_Key)
{
    m_Keys.insert(std::upper_bound(m_Keys.begin(), m_Keys.end(), i_Key, EarlierThan), i_Key);
}

float KeyframeCurve::Evaluate(float i_Time) const
{
    KS_CHECK(!m_Keys.empty(), "evaluating an empty curve would read keys that are not there");
    if (i_Time <= m_Keys.front().Time)
        return m_Keys.front().Value;
    if (i_Time >= m_Keys.back().Time)
        return m_Keys.back().Value;

    // The first key strictly after i_Time ends the segment, so a segment of zero length (two keys at
    // the same time) is never picked and the division below is safe.
    const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), i_Time,
                                       [](float i_T, const Keyframe& i_Key) { return i_T < i_Key.Time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;

    const float length = k1.Time - k0.Time;
    const float s = (i_Time - k0.Time) / length;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.Value + h10 * length * k0.OutTangent + h01 * k1.Value + h11 * length * k1.InTangent;
}
} // namespace Engine
