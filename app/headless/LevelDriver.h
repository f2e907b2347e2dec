#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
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
    // How the level's end screens were answered, in order, joined by '+' (for example
    // "revive+claim-x3" or "give-up+restart"); "-" when none was answered.
    std::string EndChoice = "-";
    // Coins the end screens paid for the level, its multiplier included.
    int CoinsPaid = 0;
};

// One skin bought in the shop between levels.
struct ShopReport
{
    int Level = 0;          // the level about to be played
    std::string Item;       // the item won
    std::string Route;      // "coins" or "video"
    int Cost = 0;           // coins taken
};

// Stands in for the tap that starts each level in counted runs, and reports every level once its
// end screens are done (the game reset and the next level loaded): the result, the answers given
// to the screens and the coins they paid. Not game logic: it only calls what a player's tap would.
class LevelDriver : public Engine::Component
{
public:
    // The run's seed, for whatever answers the end screens in its name.
    uint64_t Seed = 1;
    // Called once per finished level, when its end screens are done.
    std::function<void(const LevelReport&)> OnLevelFinished;
    // The snapshot of the level being played (grid, bots, rounds); set by the assembly.
    std::function<void(LevelReport&)> Describe;
    // While it answers true the next level is not started: a visit to a menu is under way.
    std::function<bool()> HoldStart;

    int FinishedLevels() const { return m_Finished; }
    // One answer given to an end screen of the level being played or just ended.
    void RecordAnswer(const std::string& i_Answer);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Finish(bool i_Won);
    void Report();
    void OnCoinsChanged();

    Engine::EventToken m_Loaded, m_Completed, m_Failed, m_CollectableChanged, m_CoinsChanged;
    bool m_StartPending = false;
    bool m_LevelRunning = false;
    // Ended, with its end screens still up.
    bool m_LevelEnding = false;
    double m_StartedAt = 0.0;
    int m_Finished = 0;
    int m_LastBalance = 0;
    std::vector<std::string> m_Answers;
    LevelReport m_Current;
};

std::string FormatLevelLine(const LevelReport& i_Report);
std::string FormatShopLine(const ShopReport& i_Report);
// i_Coins: the balance at the end; i_Skins: the skins stored as unlocked; i_Autoplay: the name of
// the self-playing mode, ending the line, or null when the run was not self-played.
std::string FormatSummaryLine(const std::vector<LevelReport>& i_Reports, int i_Coins, int i_Skins,
                              const char* i_Autoplay = nullptr);
} // namespace StillStanding
