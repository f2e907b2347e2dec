#pragma once

#include <vector>

namespace Engine
{
// One key of a curve. Tangents are slopes (value per unit of time).
struct Keyframe
{
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;

    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

// A float function of time through keyframes: cubic Hermite between neighbouring keys, the first or
// last value outside them. Evaluating an empty curve is a programming error; loaders reject empty
// curves that the game reads.
class KeyframeCurve
{
public:
    KeyframeCurve() = default;
    // Keys in any order; they are kept sorted by time (equal times keep their given order).
    explicit KeyframeCurve(std::vector<Keyframe> i_Keys);

    void AddKey(const Keyframe& i_Key);

    const std::vector<Keyframe>& Keys() const { return m_Keys; }
    bool IsEmpty() const { return m_Keys.empty(); }

    float Evaluate(float i_Time) const;

    friend bool operator==(const KeyframeCurve&, const KeyframeCurve&) = default;

private:
    std::vector<Keyframe> m_Keys;
};
} // namespace Engine
