/*
 * Follows an item from locked to owned by each route the shop offers: a direct unlock, a random
 * draw paid with coins or a video, a count of watched videos, and the level reward. Each test
 * installs a small catalogue, sets level, coins and lock state, then calls ShopManager and checks
 * the stored state, the balance and the recorded events. Video routes answer later through a
 * callback, once the fake ad SDK reports the video's end. The remaining tests cover the level
 * track, its fill progress and the shop button's notification dot. Stored lock state outlives a
 * change of catalogue, so loops that reuse names reset it by hand.
 */
#include "FakeAdSdk.h"
#include "GameWorld.h"
#include "TestSkinCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/ads/AdsManager.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/shop/OpenShopButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KestruneSDKSlim::Shop
{
namespace
{
constexpr auto k_Common = eItemRarity::Common;
constexpr auto k_Rare = eItemRarity::Rare;
constexpr auto k_Random = eItemUnlockMethod::Random;
constexpr auto k_WatchAD = eItemUnlockMethod::WatchAD;

// Outlives the world, whose ads adapter lets go of it when the scene goes.
struct UnlockAdSdkHolder
{
    // Held in a base class so that it is built before the fixture's members and destroyed after
    // them, World included.
    FakeAdSdk Sdk;
};

// The real game scene with a small skin catalogue of the test's own (the shipped tabs: Common
// costs 200, Rare 500) as the only catalogue, and a recorder on unlocks and selections.
class ShopUnlockTest : public UnlockAdSdkHolder, public ::testing::Test
{
protected:
    // Runs the first frame before subscribing, so events raised while the scene starts are not
    // recorded.
    ShopUnlockTest()
    {
        World.Frames(1);
        m_Subscriptions.emplace_back(ShopManager::OnUnlockItem(), [this](const ItemData& i_Item)
                                     { Events.push_back("unlock " + i_Item.Name); });
        m_Subscriptions.emplace_back(ShopManager::OnSelectItem(), [this](const ItemData& i_Item)
                                     { Events.push_back("select " + i_Item.Name); });
    }

    void UseSkins(const std::vector<TestSkin>& i_Skins) { UseTestSkins(i_Skins); }

    const ItemData& Skin(size_t i_Index) { return ShopManager::GetItems(eItemType::Skin).at(i_Index); }
    // Pointers into the catalogue in catalogue order, so slot i is Skin(i) until a test inserts
    // something in between.
    std::vector<const ItemData*> AllSlots()
    {
        std::vector<const ItemData*> slots;
        for (const ItemData& item : ShopManager::GetItems(eItemType::Skin))
            slots.push_back(&item);
        return slots;
    }
    ShopManager& Shop() { return *ShopManager::Instance(); }
    void SetLevel(int i_Level) { StorageManager::Instance()->SetCurrentLevel(i_Level); }

    // Must be called before a test asks for a video: it starts the ads on the fake SDK and then
    // marks a rewarded video as ready.
    void StartVideos()
    {
        StartAds(World, Sdk);
        Sdk.RewardedReady = true;
    }
    // The video on screen ends, as the network reports it; i_Rewards reward reports before it hides.
    void FinishVideo(int i_Rewards) { FinishRewardVideo(World, Sdk, i_Rewards); }

    GameWorld World;
    std::vector<std::string> Events;
    // A fixed seed makes the draws repeat from run to run. Tests still avoid naming the winner, so
    // they do not depend on the draw order.
    Engine::Random Random{7};

private:
    std::vector<Engine::ScopedSubscription> m_Subscriptions;
};

// Which items a random unlock may win, and which locked WatchAD items can be tapped: the two level
// comparisons differ by one.
TEST_F(ShopUnlockTest, EligibilityFollowsMethodLockAndLevel)
{
    // Each row gives name, rarity, unlock method, unlock level and, for WatchAD items, the number
    // of videos needed.
    UseSkins({{"Default", k_Common, k_Random, 5},
              {"Random5", k_Common, k_Random, 5},
              {"Ad5", k_Common, k_WatchAD, 5, 2},
              {"Owned", k_Common, k_Random, 0}});
    Skin(3).UnlockItem();
    struct Case
    {
        size_t Item;
        int Level;
        bool Unlocked;
        bool Eligible;
        bool Tappable;
    };
    // For an item of level 5, winning needs a current level of at least 5 and tapping needs more
    // than 5, so at level 5 "Random5" can be won but not tapped. Winning also needs the Random
    // method and a locked item. Tapping ignores both: "Owned" can be tapped, and the unlocked
    // default cannot at level 1.
    const Case cases[] = {
        // The first item is the default, unlocked whatever its level.
        {0, 1, true, false, false},
        {1, 4, false, false, false},
        {1, 5, false, true, false},
        {1, 6, false, true, true},
        {2, 5, false, false, false},
        {2, 6, false, false, true},
        {3, 9, true, false, true},
    };
    for (const Case& c : cases)
    {
        SetLevel(c.Level);
        const ItemData& item = Skin(c.Item);
        EXPECT_EQ(item.IsUnlocked(), c.Unlocked) << item.Name << " at level " << c.Level;
        EXPECT_EQ(ShopManager::IsRandomUnlockEligible(item), c.Eligible) << item.Name << " at level " << c.Level;
        EXPECT_EQ(ShopManager::IsTappable(item), c.Tappable) << item.Name << " at level " << c.Level;
    }
}

TEST_F(ShopUnlockTest, UnlockStoresThenAnnouncesThenSelects)
{
    UseSkins({{"Default", k_Common, k_Random, 0}, {"Red", k_Common, k_Random, 2}});
    Shop().UnlockItem(Skin(1));
    EXPECT_TRUE(Skin(1).IsUnlocked());
    EXPECT_TRUE(Skin(1).IsSelected());
    // UnlockItem selects the item as well, and listeners hear of the unlock before the selection.
    EXPECT_EQ(Events, (std::vector<std::string>{"unlock Red", "select Red"}));
}

// The coin price of the tab: the balance is checked first, and a spend it does not cover takes
// nothing and unlocks nothing.
TEST_F(ShopUnlockTest, RandomUnlockForCoinsPaysTheTabPriceOrNothing)
{
    struct Case
    {
        eItemRarity Tab;
        int Coins;
        bool Unlocks;
        int CoinsAfter;
    };
    // Each price is tried one coin short and exact. With 1000 coins the Common price of 200 leaves
    // 800.
    const Case cases[] = {
        {k_Common, 199, false, 199},
        {k_Common, 200, true, 0},
        {k_Common, 1000, true, 800},
        {k_Rare, 499, false, 499},
        {k_Rare, 500, true, 0},
    };
    SetLevel(3);
    for (const Case& c : cases)
    {
        // All three skins are Common, even for the Rare rows: the tab passed in sets the price,
        // while the slots decide what can be won.
        UseSkins({{"Default", k_Common, k_Random, 0}, {"A", k_Common, k_Random, 1}, {"B", k_Common, k_Random, 2}});
        // The same names and indices return in each pass, so an item won in an earlier pass would
        // still be unlocked under its old key.
        Skin(1).LockItem();
        Skin(2).LockItem();
        ShopManager::SetCoinsAmount(c.Coins);
        Events.clear();

        const ShopManager::RandomUnlock unlock = Shop().RandomUnlockWithCoins(c.Tab, AllSlots(), Random);
        EXPECT_EQ(ShopManager::CoinsAmount(), c.CoinsAfter) << c.Coins;
        EXPECT_EQ(unlock.Winner != nullptr, c.Unlocks) << c.Coins;
        // Either item may win, so the check accepts both.
        EXPECT_EQ(Skin(1).IsUnlocked() || Skin(2).IsUnlocked(), c.Unlocks) << c.Coins;
        EXPECT_TRUE(Events.empty()) << "the announcement waits for the reveal";
    }
}

// With nothing the slots could give, the price is not taken.
TEST_F(ShopUnlockTest, RandomUnlockWithNothingToWinTakesNoCoins)
{
    // Each item is ruled out for a different reason: "Default" is already unlocked, "Later" needs
    // level 9 while the level is 3, and "Ad" is not a Random item. The 900 coins would cover the
    // price, so money is not what stops the draw.
    UseSkins({{"Default", k_Common, k_Random, 0}, {"Later", k_Common, k_Random, 9}, {"Ad", k_Common, k_WatchAD, 1, 1}});
    SetLevel(3);
    ShopManager::SetCoinsAmount(900);
    const ShopManager::RandomUnlock unlock = Shop().RandomUnlockWithCoins(k_Common, AllSlots(), Random);
    EXPECT_EQ(unlock.Winner, nullptr);
    EXPECT_TRUE(unlock.Sequence.empty());
    EXPECT_EQ(ShopManager::CoinsAmount(), 900);
}

// The reveal hops between eligible slots, never staying on one, and ends on the winner, which is
// stored before the reveal plays.
TEST_F(ShopUnlockTest, UnlockSequenceEndsOnAStoredEligibleWinner)
{
    // The length comes from the settings and must exceed 1, or there would be no neighbouring
    // steps to compare.
    const int length = GameConfig::Instance()->Shop.ShopSettings.RandomUnlock.SequenceLength;
    ASSERT_GT(length, 1);
    SetLevel(4);
    for (uint64_t seed = 1; seed <= 20; ++seed)
    {
        // At level 4 the candidates are "A", "B" and "C", with "C" exactly at its level. "Later"
        // is out of reach and "Ad" has the wrong method.
        UseSkins({{"Default", k_Common, k_Random, 0},
                  {"A", k_Common, k_Random, 1},
                  {"Ad", k_Common, k_WatchAD, 1, 1},
                  {"B", k_Common, k_Random, 2},
                  {"Later", k_Common, k_Random, 8},
                  {"C", k_Common, k_Random, 4}});
        for (size_t i = 1; i < 6; ++i)
            Skin(i).LockItem();
        std::vector<const ItemData*> slots = AllSlots();
        // An empty slot shifts the ones behind it, which shows that the sequence holds slot
        // positions and not item indices: "B" is item 3 but slot 4. Valid steps here are 1, 4 and
        // 6.
        slots.insert(slots.begin() + 2, nullptr);
        // Refilled for each seed, because every pass spends the Common price of 200.
        ShopManager::SetCoinsAmount(200);
        Random.SetSeed(seed);
        const ShopManager::RandomUnlock unlock = Shop().RandomUnlockWithCoins(k_Common, slots, Random);
        ASSERT_EQ(static_cast<int>(unlock.Sequence.size()), length) << seed;
        for (size_t i = 0; i < unlock.Sequence.size(); ++i)
        {
            const ItemData* item = slots.at(static_cast<size_t>(unlock.Sequence[i]));
            ASSERT_NE(item, nullptr) << seed;
            EXPECT_TRUE(item->Name == "A" || item->Name == "B" || item->Name == "C") << seed << " " << item->Name;
            // The first step has no predecessor to differ from.
            if (i > 0)
            {
                EXPECT_NE(unlock.Sequence[i], unlock.Sequence[i - 1]) << seed;
            }
        }
        ASSERT_NE(unlock.Winner, nullptr);
        // The winner is the item in the last slot of the sequence, so a reveal that plays the
        // steps in order stops on what was stored.
        EXPECT_EQ(unlock.Winner, slots[static_cast<size_t>(unlock.Sequence.back())]);
        EXPECT_TRUE(unlock.Winner->IsUnlocked()) << seed;
    }

    // One eligible slot: a single step.
    UseSkins({{"Default", k_Common, k_Random, 0}, {"Only", k_Common, k_Random, 1}});
    Skin(1).LockItem();
    // With one candidate there is nowhere to hop, so the configured length gives way to a single
    // step. Slot 1 is "Only"; the default in slot 0 is not eligible.
    EXPECT_EQ(ShopManager::BuildUnlockSequence(AllSlots(), Random), (std::vector<int>{1}));
}

// However often the network reports the reward, one video wins one item.
TEST_F(ShopUnlockTest, RandomUnlockForAVideoPaysOncePerVideo)
{
    UseSkins({{"Default", k_Common, k_Random, 0}, {"A", k_Common, k_Random, 1}, {"B", k_Common, k_Random, 1},
              {"C", k_Common, k_Random, 1}});
    SetLevel(2);
    StartVideos();
    int paid = 0;
    // Success tells only that the video was started. The draw's result arrives in the callback
    // once the video has finished, so paid is still 0 at this point.
    const auto result = Shop().RandomUnlockWithVideo(AllSlots(), Random,
                                                     [&](const ShopManager::RandomUnlock& i_Unlock)
                                                     {
                                                         ++paid;
                                                         EXPECT_NE(i_Unlock.Winner, nullptr);
                                                     });
    ASSERT_EQ(result, eRewardVideoCallResult::Success);
    EXPECT_EQ(Sdk.Count("ShowRewardedAd " + ShippedAdUnits::RewardVideo() + " None"), 1);
    // Two reward reports for one video, then another after it has ended: the callback must have
    // run just once.
    FinishVideo(2);
    FinishVideo(1);
    EXPECT_EQ(paid, 1);
    int unlocked = 0;
    // Counts unlocked items instead of naming one, since any of the three may win.
    for (size_t i = 1; i < 4; ++i)
        unlocked += Skin(i).IsUnlocked() ? 1 : 0;
    EXPECT_EQ(unlocked, 1);

    // Closed early: nothing won.
    ASSERT_EQ(Shop().RandomUnlockWithVideo(AllSlots(), Random, [&](const ShopManager::RandomUnlock&) { ++paid; }),
              eRewardVideoCallResult::Success);
    // Two items are still locked here, so the missing win comes from the missing reward and not
    // from an empty draw.
    FinishVideo(0);
    EXPECT_EQ(paid, 1);
}

TEST_F(ShopUnlockTest, WatchAdItemsUnlockOnTheLastNeededVideo)
{
    struct Case
    {
        int Required;
        int UnlocksOn;
    };
    // A requirement of 0 still takes one video, the same as 1, because the check happens when a
    // video is counted.
    for (const Case c : {Case{3, 3}, Case{1, 1}, Case{0, 1}})
    {
        UseSkins({{"Default", k_Common, k_Random, 0}, {"Ad", k_Common, k_WatchAD, 0, c.Required}});
        // Both the lock and the count are reset, since "Ad" at index 1 uses the same keys in each
        // case.
        Skin(1).LockItem();
        Skin(1).SetWatchedAds(0);
        Events.clear();
        for (int watched = 1; watched <= c.UnlocksOn; ++watched)
        {
            // CountWatchedAd goes further than ItemData::OnAdWatched: on the last needed video it
            // also unlocks and selects the item, and it answers true for that video.
            EXPECT_EQ(Shop().CountWatchedAd(Skin(1)), watched == c.UnlocksOn) << c.Required << " after " << watched;
            EXPECT_EQ(Skin(1).WatchedAds(), watched);
            EXPECT_EQ(Skin(1).IsUnlocked(), watched == c.UnlocksOn) << c.Required << " after " << watched;
        }
        EXPECT_EQ(Events, (std::vector<std::string>{"unlock Ad", "select Ad"})) << c.Required;
    }
}

// Through the ads manager: a watched video counts once, one closed early counts nothing.
TEST_F(ShopUnlockTest, WatchAdVideosCountOncePerWatchedVideo)
{
    UseSkins({{"Default", k_Common, k_Random, 0}, {"Ad", k_Common, k_WatchAD, 0, 2}});
    StartVideos();
    std::vector<std::string> answers;
    // The callback gets two answers, whether the video was watched and whether that unlocked the
    // item, so a counted video can be told from the last one needed.
    auto record = [&](bool i_Watched, bool i_Unlocked)
    { answers.push_back(std::string(i_Watched ? "watched" : "closed") + (i_Unlocked ? " unlocked" : "")); };
    // Reward reports per video: 2 count as one watched video, 0 is a video closed early, and the
    // final 1 brings the count to the required 2.
    const int watchedVideos[] = {2, 0, 1};
    for (const int rewards : watchedVideos)
    {
        ASSERT_EQ(Shop().WatchAdForItem(Skin(1), record), eRewardVideoCallResult::Success);
        FinishVideo(rewards);
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"watched", "closed", "watched unlocked"}));
    EXPECT_EQ(Skin(1).WatchedAds(), 2);
    EXPECT_TRUE(Skin(1).IsUnlocked());
    // The video closed early was shown as well, so there are three shows for two counted videos.
    EXPECT_EQ(Sdk.Count("ShowRewardedAd " + ShippedAdUnits::RewardVideo() + " None"), 3);
}

TEST_F(ShopUnlockTest, ClaimingTheLevelRewardUnlocksOnlyForAWatchedVideo)
{
    UseSkins({{"Default", k_Common, k_Random, 0}, {"Prize", k_Rare, k_Random, 5}});
    StartVideos();
    // No callback is supplied, so the unlock checked below is done by the shop itself.
    ASSERT_EQ(Shop().ClaimItemWithVideo(Skin(1), {}), eRewardVideoCallResult::Success);
    FinishVideo(0);
    EXPECT_FALSE(Skin(1).IsUnlocked());
    ASSERT_EQ(Shop().ClaimItemWithVideo(Skin(1), {}), eRewardVideoCallResult::Success);
    // The claim shows its video under its own placement name, where the random and WatchAD videos
    // use "None".
    EXPECT_EQ(Sdk.Count("ShowRewardedAd " + ShippedAdUnits::RewardVideo() + " LevelCompleted_ClaimItem"), 2);
    // Reported twice but claimed once: the event list holds one unlock and one selection.
    FinishVideo(2);
    EXPECT_TRUE(Skin(1).IsUnlocked());
    EXPECT_EQ(Events, (std::vector<std::string>{"unlock Prize", "select Prize"}));
}

TEST_F(ShopUnlockTest, ItemsToFillAreTheNeighboursOnTheLevelTrack)
{
    // "L10" is listed before "L5", so the lookup has to go by level and not by position. "L5b" and
    // "L10b" share a level with an earlier item, and the earlier one is expected to be returned.
    UseSkins({{"L0", k_Common, k_Random, 0},
              {"L10", k_Common, k_Random, 10},
              {"L5", k_Common, k_WatchAD, 5, 2},
              {"L5b", k_Rare, k_Random, 5},
              {"L10b", k_Rare, k_Random, 10}});
    Skin(2).UnlockItem(); // lock state does not matter
    struct Case
    {
        int Level;
        const char* Next;
        const char* Previous;
    };
    // Next is the lowest item level at or above the given level, and previous the highest one
    // below it. At 5 that gives "L5" and "L0"; at 6 it gives "L10" and "L5". Past either end the
    // answer is null.
    const Case cases[] = {
        {0, "L0", nullptr}, {1, "L5", "L0"}, {5, "L5", "L0"}, {6, "L10", "L5"}, {10, "L10", "L5"}, {11, nullptr, "L10"},
    };
    auto name = [](const ItemData* i_Item) { return i_Item != nullptr ? i_Item->Name : std::string("none"); };
    for (const Case& c : cases)
    {
        EXPECT_EQ(name(ShopManager::GetItemToFill(c.Level)), c.Next ? c.Next : "none") << c.Level;
        EXPECT_EQ(name(ShopManager::GetPreviousItemToFill(c.Level)), c.Previous ? c.Previous : "none") << c.Level;
    }
    // After completing level 6 the current level is 7.
    SetLevel(7);
    EXPECT_EQ(name(ShopManager::GetCurrentItemToFill()), "L10");
    EXPECT_EQ(name(ShopManager::GetPreviousItemToFill()), "L5");
}

TEST_F(ShopUnlockTest, FillProgressGrowsOneStepPerLevelAndIsFullOnTheItemsLevel)
{
    UseSkins({{"L0", k_Common, k_Random, 0}, {"L10", k_Common, k_Random, 10}});
    struct Case
    {
        int CurrentLevel;
        float Progress;
    };
    // Progress is the completed level, one less than the current one, measured between the two
    // items: at level 5 it is (4 - 0) / (10 - 0) = 0.4. At level 11 the completed level is 10, so
    // "L10" is still the item to fill and reads as full.
    for (const Case c : {Case{2, 0.1f}, Case{5, 0.4f}, Case{10, 0.9f}, Case{11, 1.0f}})
    {
        SetLevel(c.CurrentLevel);
        const ItemData* current = ShopManager::GetCurrentItemToFill();
        ASSERT_NE(current, nullptr) << c.CurrentLevel;
        EXPECT_EQ(current->Name, "L10");
        EXPECT_NEAR(ShopManager::FillProgress(c.CurrentLevel, *current, ShopManager::GetPreviousItemToFill()),
                    c.Progress, 1e-6f)
            << c.CurrentLevel;
    }
}

// The dot: some rarity's first eligible item (authored order) is affordable in its tab.
TEST_F(ShopUnlockTest, NotificationDotShowsWhenARandomUnlockIsAffordable)
{
    // "Ad" comes before "C1" but is not a Random item, so it has to be passed over when the first
    // eligible Common item is looked for.
    UseSkins({{"Default", k_Common, k_Random, 0},
              {"Ad", k_Common, k_WatchAD, 0, 1},
              {"C1", k_Common, k_Random, 3},
              {"R1", k_Rare, k_Random, 1}});
    struct Case
    {
        const char* Name;
        int Level;
        int Coins;
        bool OwnC1;
        bool Dot;
    };
    // In the third row 499 coins would pay for Common, but "C1" needs level 3, and Rare is one
    // coin short. In the last row "C1" is owned, which again leaves only "R1" at 500.
    const Case cases[] = {
        {"common affordable", 3, 200, false, true},
        {"one coin short", 3, 199, false, false},
        {"common level not reached", 2, 499, false, false},
        {"rare affordable instead", 2, 500, false, true},
        {"common owned, rare too dear", 3, 499, true, false},
    };
    OpenShopButton* button = World.Scenes->FindObjectOfType<OpenShopButton>();
    ASSERT_NE(button, nullptr);
    for (const Case& c : cases)
    {
        SetLevel(c.Level);
        ShopManager::SetCoinsAmount(c.Coins);
        // Set in both directions, because the lock state stored by one row carries over to the
        // next.
        c.OwnC1 ? Skin(2).UnlockItem() : Skin(2).LockItem();
        EXPECT_EQ(ShopManager::IsRandomUnlockAffordable(eItemType::Skin), c.Dot) << c.Name;
        // The button is refreshed by hand after the direct changes to level and coins, and must
        // then agree with the manager's answer.
        button->UpdateNotification();
        EXPECT_EQ(button->IsNotificationShown(), c.Dot) << c.Name;
    }
}

TEST_F(ShopUnlockTest, ShopButtonPulsesItsDotAndOpensTheShop)
{
    OpenShopButton* button = World.Scenes->FindObjectOfType<OpenShopButton>();
    ASSERT_NE(button, nullptr);
    // The pulse scales this child image, so its transform is the one to measure.
    Engine::GameObject* image = button->GetGameObject().FindDescendant(OpenShopButton::k_ButtonImageName);
    ASSERT_NE(image, nullptr);

    button->SetNotification(true);
    World.Seconds(0.2f);
    EXPECT_TRUE(button->IsNotificationShown());
    EXPECT_GT(image->GetTransform().LocalScale().x, 1.0f) << "the face pulses";
    button->SetNotification(false);
    EXPECT_FALSE(button->IsNotificationShown());
    World.Seconds(0.2f);
    // Compared exactly: after the pulse ends the image must be back at scale 1, not somewhere near
    // it.
    EXPECT_EQ(image->GetTransform().LocalScale(), Engine::Vector3(1.0f));

    std::vector<eItemType> opened;
    // Declared after the vector its handler writes to, so the subscription ends first.
    Engine::ScopedSubscription open(ShopManager::OnShopOpen(), [&](eItemType i_Type) { opened.push_back(i_Type); });
    // The button passes no type here, and the shop it opens is the skin shop.
    button->OnClick();
    EXPECT_EQ(opened, (std::vector<eItemType>{eItemType::Skin}));
}
} // namespace
} // namespace KestruneSDKSlim::Shop
