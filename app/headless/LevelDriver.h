#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <string>
#include <vector>

namespace StillStanding
{
// What one played level looked like, for the headless report.
struct LevelReport
{
    int Level = 0;
    int Columns = 0;
    int Rows = 0;
    int Bots = 0;
    int Rounds = 0;
    bool Won = false;
    double GameSeconds = 0.0;
};

// Stands in for the taps of the menus in headless runs: starts each level once it is loaded, and
// after a win or a final loss waits two seconds of real time and resets the game. Not game logic:
// it only calls what a player's taps would.
class LevelDriver : public Engine::Component
{
public:
    // Called once per finished level, when its result is known.
    std::function<void(const LevelReport&)> OnLevelFinished;
    // The snapshot of the level being played (grid, bots, rounds); set by the assembly.
    std::function<void(LevelReport&)> Describe;

    int FinishedLevels() const { return m_Finished; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Finish(bool i_Won);

    Engine::EventToken m_Loaded, m_Completed, m_Failed;
    Engine::TweenHandle m_ResetCall;
    bool m_StartPending = false;
    bool m_LevelRunning = false;
    double m_StartedAt = 0.0;
    int m_Finished = 0;
    LevelReport m_Current;
};

std::string FormatLevelLine(const LevelReport& i_Report);
std::string FormatSummaryLine(const std::vector<LevelReport>& i_Reports);
} // namespace StillStanding
