#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// A brightness sampled over time, read the way flash limits are: a change is a swing of at least
// Step one way, counted from the last turning point, and two opposing changes make one flash.
class FlashCount
{
public:
    explicit FlashCount(float i_Step) : m_Step(i_Step) {}

    void Add(double i_Seconds, float i_Value)
    {
        if (!m_HasValue)
        {
            m_HasValue = true;
            m_Turn = i_Value;
            return;
        }
        if ((m_Direction > 0 && i_Value > m_Turn) || (m_Direction < 0 && i_Value < m_Turn))
        {
            m_Turn = i_Value;
            return;
        }
        if (std::fabs(i_Value - m_Turn) < m_Step)
            return;
        m_Direction = i_Value > m_Turn ? 1 : -1;
        m_Turn = i_Value;
        m_Changes.push_back(i_Seconds);
    }

    int Changes() const { return static_cast<int>(m_Changes.size()); }
    // The most changes that begin within any one second.
    int MostChangesInASecond() const
    {
        int most = 0;
        for (size_t first = 0, last = 0; first < m_Changes.size(); ++first)
        {
            while (last < m_Changes.size() && m_Changes[last] - m_Changes[first] < 1.0)
                ++last;
            most = std::max(most, static_cast<int>(last - first));
        }
        return most;
    }
    // Fewer than three flashes in every second: at most five changes.
    bool StaysUnderThreeFlashesASecond() const { return MostChangesInASecond() <= 5; }

private:
    float m_Step;
    bool m_HasValue = false;
    int m_Direction = 0;
    float m_Turn = 0.0f;
    std::vector<double> m_Changes;
};
