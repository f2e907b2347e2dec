/*
 * These functions connect the self-playing parts to a running game: they create the components,
 * seed them, and join them to the LevelDriver through its callbacks. The driver calls Describe
 * when a level finishes, asks HoldStart before starting one, and receives end-screen answers
 * through RecordAnswer. The two counters at the end read stored totals.
 */
#include "app/headless/HeadlessSetup.h"

#include "app/headless/Autoplay.h"
#include "app/headless/EndScreenPlayer.h"
#include "app/headless/HumanAutoplay.h"
#include "app/headless/LevelDriver.h"
#include "app/headless/ScreenPilot.h"
#include "app/headless/ShopPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/economy/shop/ShopManager.h"
#include "game/gameplay/level/LevelManager.h"

#include <cstdio>

namespace StillStanding
{
void DescribeLevels(LevelDriver& i_Driver)
{
    // With no level manager the report keeps the values it had.
    i_Driver.Describe = [](LevelReport& io_Report) {
        const KestruneSDKSlim::LevelManager* level = KestruneSDKSlim::LevelManager::Instance();
        if (!level)
            return;
        io_Report.Columns = level->ColumnNumber();
        io_Report.Rows = level->RowNumber();
        io_Report.Bots = static_cast<int>(level->Bots().size());
        io_Report.Rounds = level->RoundNumber();
    };
}

void AddAutoplay(Engine::SceneManager& i_Scenes, eAutoplayMode i_Mode, uint64_t i_Seed)
{
    Engine::GameObject& holder = i_Scenes.ActiveScene().CreateObject("Autoplay");
    if (i_Mode == eAutoplayMode::Human)
        holder.AddComponent<HumanAutoplay>(i_Seed);
    else
        holder.AddComponent<Autoplay>();
}

ShopPlayer& AddShopPlayer(Engine::SceneManager& i_Scenes, LevelDriver& i_Driver, uint64_t i_Seed)
{
    ShopPlayer& player = i_Scenes.ActiveScene().CreateObject("Shop Player").AddComponent<ShopPlayer>();
    player.SetSeed(i_Seed);
    player.OnUnlock = [](const ShopReport& i_Report)
    {
        std::printf("%s\n", FormatShopLine(i_Report).c_str());
        // Flushed per line, so a reader on a pipe sees each unlock as it happens.
        std::fflush(stdout);
    };
    // Holds the player by reference, so the player has to live as long as the driver may call
    // this.
    i_Driver.HoldStart = [&player] { return player.IsBusy(); };
    return player;
}

void AddEndScreenPlayer(LevelDriver& io_Driver)
{
    Engine::GameObject& holder = io_Driver.GetGameObject();
    // The pilot goes on first because EndScreenPlayer looks it up on this object in Awake.
    holder.AddComponent<ScreenPilot>();
    EndScreenPlayer& player = holder.AddComponent<EndScreenPlayer>();
    // The seed is copied here; a later change to the driver's Seed does not reach the player.
    player.SetSeed(io_Driver.Seed);
    player.OnAnswer = [&io_Driver](const std::string& i_Answer) { io_Driver.RecordAnswer(i_Answer); };
}

int CoinBalance()
{
    return KestruneSDKSlim::Collectable::CollectableStorage::CoinsAmount();
}

int SkinsOwned()
{
    int owned = 0;
    for (const KestruneSDKSlim::Shop::ItemData& item :
         KestruneSDKSlim::Shop::ShopManager::GetItems(KestruneSDKSlim::Shop::eItemType::Skin))
        owned += item.IsUnlocked() ? 1 : 0;
    return owned;
}
} // namespace StillStanding
