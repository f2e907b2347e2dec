/*
 * This starts each loaded level, follows it to its end and hands out one report per level. A load
 * sets m_StartPending, Update starts the game, Finish takes the result, and the next load sends
 * the report. m_LevelRunning covers play and m_LevelEnding the end screens after it; together they
 * decide which answers and coins belong to the level. The format functions turn reports into
 * single lines of text.
 */
#include "app/headless/LevelDriver.h"

#include "app/headless/ScreenPilot.h"
#include "engine/core/Time.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/storage/StorageManager.h"

#include <cstdio>

namespace StillStanding
{
using namespace KestruneSDKSlim;
using Collectable::CollectableStorage;

void LevelDriver::OnEnable()
{
    m_Loaded = GameManagerBase::OnLevelLoaded().Subscribe(
        [this]
        {
            // The load after a level's screens closed: that level is done.
            if (m_LevelEnding)
                Report();
            m_StartPending = true;
        });
    m_Completed = GameManagerBase::OnLevelCompleted().Subscribe([this] { Finish(true); });
    m_Failed = GameManagerBase::OnLevelFailedNoContinue().Subscribe([this] { Finish(false); });
    // Both events lead to the same handler, which compares balances. A rise from 100 to 150
    // announced twice adds 50 the first time and 0 the second.
    m_CollectableChanged = CollectableStorage::OnCollectableAmountChanged().Subscribe(
        [this](auto, int, int) { OnCoinsChanged(); });
    m_CoinsChanged = CollectableStorage::OnCoinsAmountChanged().Subscribe([this](int) { OnCoinsChanged(); });
}

void LevelDriver::OnDisable()
{
    GameManagerBase::OnLevelLoaded().Unsubscribe(m_Loaded);
    GameManagerBase::OnLevelCompleted().Unsubscribe(m_Completed);
    GameManagerBase::OnLevelFailedNoContinue().Unsubscribe(m_Failed);
    CollectableStorage::OnCollectableAmountChanged().Unsubscribe(m_CollectableChanged);
    CollectableStorage::OnCoinsAmountChanged().Unsubscribe(m_CoinsChanged);
}

void LevelDriver::Update()
{
    // The tap comes a frame after the load, as a player's would, never inside the load itself.
    if (!m_StartPending)
        return;
    // The start stays pending while held, so it is tried again on the next frame.
    if (ScreenPilot::IsAdCountdownShowing() || (HoldStart && HoldStart()))
        return;
    // Cleared before the state check: if the game is not idle now, this load is not started later.
    m_StartPending = false;
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState != eGameState::Idle)
        return;
    // The previous level was already reported during the load, so its data can be dropped here.
    m_Current = {};
    m_Current.Level = StorageManager::Instance()->CurrentLevel();
    m_Answers.clear();
    m_StartedAt = Engine::Time::GameTime();
    m_LevelRunning = true;
    game->StartGame();
}

void LevelDriver::RecordAnswer(const std::string& i_Answer)
{
    // Answers count during play too, because a revive is reported while the level is still
    // running.
    if (m_LevelRunning || m_LevelEnding)
        m_Answers.push_back(i_Answer);
}

void LevelDriver::OnCoinsChanged()
{
    // Only what the end screens pay counts: from the level's end to the load after its screens.
    const int balance = CollectableStorage::CoinsAmount();
    // Spending is not subtracted, but it does lower the base for the next gain: 100 to 80 to 110
    // counts 30.
    if (m_LevelEnding && balance > m_LastBalance)
        m_Current.CoinsPaid += balance - m_LastBalance;
    m_LastBalance = balance;
}

void LevelDriver::Finish(bool i_Won)
{
    // Only the first result of a level started here counts.
    if (!m_LevelRunning)
        return;
    m_LevelRunning = false;
    m_LevelEnding = true;
    // Sets the base for the end screens' pay, so coins collected during play are left out.
    m_LastBalance = CollectableStorage::CoinsAmount();
    if (Describe)
        Describe(m_Current);
    m_Current.Won = i_Won;
    m_Current.GameSeconds = Engine::Time::GameTime() - m_StartedAt;
}

void LevelDriver::Report()
{
    m_LevelEnding = false;
    if (!m_Answers.empty())
    {
        // Several answers are joined in order, such as "revive+no-thanks". With none, EndChoice
        // keeps its default.
        m_Current.EndChoice.clear();
        for (const std::string& answer : m_Answers)
            m_Current.EndChoice += (m_Current.EndChoice.empty() ? "" : "+") + answer;
    }
    ++m_Finished;
    if (OnLevelFinished)
        OnLevelFinished(m_Current);
}

std::string FormatLevelLine(const LevelReport& i_Report)
{
    char line[256];
    // Text beyond 255 characters is cut off, not written past the buffer.
    std::snprintf(line, sizeof line, "level %d grid %dx%d bots %d rounds %d result %s time %.2fs end %s coins %d",
                  i_Report.Level, i_Report.Columns, i_Report.Rows, i_Report.Bots, i_Report.Rounds,
                  i_Report.Won ? "win" : "lose", i_Report.GameSeconds, i_Report.EndChoice.c_str(), i_Report.CoinsPaid);
    return line;
}

std::string FormatShopLine(const ShopReport& i_Report)
{
    char line[256];
    std::snprintf(line, sizeof line, "shop level %d unlock %s route %s cost %d", i_Report.Level, i_Report.Item.c_str(),
                  i_Report.Route.c_str(), i_Report.Cost);
    return line;
}

std::string FormatSummaryLine(const std::vector<LevelReport>& i_Reports, int i_Coins, int i_Skins,
                              const char* i_Autoplay)
{
    int wins = 0;
    double seconds = 0.0;
    for (const LevelReport& r : i_Reports)
    {
        wins += r.Won ? 1 : 0;
        seconds += r.GameSeconds;
    }
    char line[200];
    std::snprintf(line, sizeof line, "summary levels %zu wins %d losses %zu time %.2fs coins %d skins %d",
                  i_Reports.size(), wins, i_Reports.size() - static_cast<size_t>(wins), seconds, i_Coins, i_Skins);
    // The mode is added outside the buffer, so its length is not limited; null leaves it out.
    return i_Autoplay ? std::string(line) + " autoplay " + i_Autoplay : std::string(line);
}
} // namespace StillStanding
