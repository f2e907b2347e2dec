/*
 * Runs the built program twice from identical stores with the same seed and checks that its shop
 * reports agree with each other, with the shop's prices and with what it stored. The test writes
 * the starting coins and level, the program plays and prints, and the printed lines are parsed and
 * matched against the items known to this process. The first folder's store is reopened once its
 * program has ended, so it shows the final balance, unlocks and worn skin.
 */
#include "ProgramRunner.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/ConfigProvider.h"
#include "game/framework/config/GameConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using KestruneSDKSlim::Shop::eItemType;
using KestruneSDKSlim::Shop::ItemData;
using KestruneSDKSlim::Shop::ShopManager;

// Keeps the printed order and any repeats, so comparing two results compares the visits one by
// one.
std::vector<std::string> ShopLinesOf(const std::string& i_Text)
{
    std::vector<std::string> lines;
    std::istringstream in(i_Text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("shop ", 0) == 0)
            lines.push_back(line);
    return lines;
}

struct ShopLine
{
    int Level = 0;
    std::string Item, Route;
    int Cost = -1;
};

// Takes words three, five, seven and nine and throws the words between them away, so an item name
// must hold no space. A line that ends early leaves Cost at -1, which is not the 0 of a video.
ShopLine ParseShopLine(const std::string& i_Line)
{
    ShopLine parsed;
    std::istringstream in(i_Line);
    std::string word;
    in >> word >> word >> parsed.Level >> word >> parsed.Item >> word >> parsed.Route >> word >> parsed.Cost;
    return parsed;
}
} // namespace

// A self-playing run with coins in the store visits the shop between levels: it reports each skin
// won, the coins it took leave the balance, the skin is stored unlocked and worn, and the seed
// decides it all.
TEST(ShopProgram, TheSelfPlayingRunBuysSkinsWithTheStoredCoins)
{
    const auto error = KestruneSDKSlim::LoadAndProvideConfigs(std::filesystem::path(KS_ASSETS_DIR) / "config");
    ASSERT_FALSE(error) << *error;
    ASSERT_TRUE(KestruneSDKSlim::GameConfig::Required().HUD.IsUseCollectables) << "the balance is the Coin key";
    constexpr int k_Coins = 450;

    TempFolder first("first"), second("second");
    const auto run = [](const TempFolder& i_Data)
    {
        {
            // From level 3 the first Common skin can be won.
            Engine::KeyValueStore store;
            EXPECT_TRUE(store.Open(i_Data.Path())) << store.LastError();
            store.SetInt("Coin", k_Coins);
            store.SetInt("HighScoreLevel", 3);
        }
        // The inner block has ended the store's life by now, so the test and the program do not
        // hold it at once.
        return RunProgram({"--headless", "--autoplay", "--levels", "3", "--seed", "1", "--data-dir",
                           i_Data.Path().string()});
    };
    const ProgramResult a = run(first);
    const ProgramResult b = run(second);
    ASSERT_EQ(a.ExitCode, 0) << a.Stderr;
    ASSERT_EQ(b.ExitCode, 0) << b.Stderr;
    const std::vector<std::string> lines = ShopLinesOf(a.Stdout);
    ASSERT_FALSE(lines.empty()) << a.Stdout;
    EXPECT_EQ(lines, ShopLinesOf(b.Stdout)) << "the same seed makes the same visits";

    Engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(first.Path())) << store.LastError();
    int spent = 0;
    bool anyByCoins = false;
    const ItemData* last = nullptr;
    for (const std::string& line : lines)
    {
        const ShopLine shop = ParseShopLine(line);
        EXPECT_GE(shop.Level, 3) << line;
        EXPECT_TRUE(shop.Route == "coins" || shop.Route == "video") << line;
        const ItemData* item = nullptr;
        // item keeps the address of a list element past the loop, and last keeps it longer still,
        // so GetItems must return a list that lives on.
        for (const ItemData& skin : ShopManager::GetItems(eItemType::Skin))
            if (skin.Name == shop.Item)
                item = &skin;
        ASSERT_NE(item, nullptr) << line;
        const int price = ShopManager::GetTab(eItemType::Skin, item->ItemRarity)->RandomSkinCost;
        // A skin won by video must report a cost of 0, so adding up the costs gives the coins
        // spent.
        EXPECT_EQ(shop.Cost, shop.Route == "coins" ? price : 0) << line;
        EXPECT_EQ(store.GetInt(item->IsUnlockedKey(), 0), 1) << line;
        anyByCoins = anyByCoins || shop.Route == "coins";
        spent += shop.Cost;
        last = item;
    }
    EXPECT_TRUE(anyByCoins) << "this seed pays with coins at least once";
    // The end screens pay coins too; a skin they give after the last visit is worn instead.
    int paid = 0;
    bool skinAfterLastVisit = false;
    bool pastLastVisit = false;
    std::istringstream out(a.Stdout);
    for (std::string line; std::getline(out, line);)
    {
        if (line == lines.back())
            pastLastVisit = true;
        if (!line.starts_with("level "))
            continue;
        // The last word of a level line is the coins it paid; stoi throws if it is not a number,
        // which fails the test.
        paid += std::stoi(line.substr(line.rfind(' ') + 1));
        skinAfterLastVisit = skinAfterLastVisit || (pastLastVisit && line.find("get-skin") != std::string::npos);
    }
    // Spending 200 and earning 90 would leave 450 - 200 + 90 = 340.
    EXPECT_EQ(store.GetInt("Coin", -1), k_Coins - spent + paid);
    if (!skinAfterLastVisit)
    {
        EXPECT_EQ(store.GetInt("Skin", -1), last->Index) << "the skin won last is worn";
    }
    EXPECT_NE(a.Stdout.find("coins " + std::to_string(k_Coins - spent + paid) + " skins"), std::string::npos)
        << a.Stdout;
    KestruneSDKSlim::GameConfig::Reset();
}
