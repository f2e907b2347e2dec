#include "app/headless/LevelDriver.h"

#include "engine/core/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "game/ads/preview/AdsInterstitialPreview.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/gameloop/TweenIDs.h"
#include "game/framework/storage/StorageManager.h"

#include <cstdio>

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
// An interstitial's count-down covers the welcome screen until its ad has come and gone.
bool IsInterstitialCountingDown()
{
    const Engine::SceneManager* scenes = Engine::SceneManager::Main();
    const AdsInterstitialPreview* preview = scenes ? scenes->FindObjectOfType<AdsInterstitialPreview>() : nullptr;
    return preview && preview->IsCounting();
}
} // namespace

void LevelDriver::OnEnable()
{
    m_Loaded = GameManagerBase::OnLevelLoaded().Subscribe([this] { m_StartPending = true; });
    m_Completed = GameManagerBase::OnLevelCompleted().Subscribe([this] { Finish(true); });
    m_Failed = GameManagerBase::OnLevelFailedNoContinue().Subscribe([this] { Finish(false); });
}

void LevelDriver::OnDisable()
{
    GameManagerBase::OnLevelLoaded().Unsubscribe(m_Loaded);
    GameManagerBase::OnLevelCompleted().Unsubscribe(m_Completed);
    GameManagerBase::OnLevelFailedNoContinue().Unsubscribe(m_Failed);
}

void LevelDriver::OnDestroy()
{
    m_ResetCall.Kill();
}

void LevelDriver::Update()
{
    // The tap comes a frame after the load, as a player's would, never inside the load itself.
    if (!m_StartPending)
        return;
    if (IsInterstitialCountingDown() || (HoldStart && HoldStart()))
        return;
    m_StartPending = false;
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState != eGameState::Idle)
        return;
    m_Current = {};
    m_Current.Level = StorageManager::Instance()->CurrentLevel();
    m_StartedAt = Engine::Time::GameTime();
    m_LevelRunning = true;
    game->StartGame();
}

void LevelDriver::Finish(bool i_Won)
{
    if (!m_LevelRunning)
        return;
    m_LevelRunning = false;
    if (Describe)
        Describe(m_Current);
    m_Current.Won = i_Won;
    m_Current.GameSeconds = Engine::Time::GameTime() - m_StartedAt;
    ++m_Finished;
    if (OnLevelFinished)
        OnLevelFinished(m_Current);
    // The end screens would hold the result for a moment; the reset must survive the reset's own
    // tween kill, hence the excluded id.
    m_ResetCall.Kill();
    m_ResetCall = Engine::TweenManager::Default()
                      .DelayedCall(2.0f,
                                   [] {
                                       if (GameManager* game = GameManager::Instance())
                                           game->ResetGame();
                                   })
                      .SetId(TweenIDs::NoKillOnReset);
}

std::string FormatLevelLine(const LevelReport& i_Report)
{
    char line[256];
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

std::string FormatSummaryLine(const std::vector<LevelReport>& i_Reports, int i_Coins, int i_Skins)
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
    return line;
}
} // namespace StillStanding
