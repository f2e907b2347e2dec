/*
 * Pins down how an item's unlock flag and watched-video count live in Engine::Prefs under keys
 * built from the item's type, name and index. The state is kept in the store and not in ItemData,
 * so the tests change it through const items and then compare the item's answer with the raw key.
 * Each test starts from a wiped store, because a leftover key would change what an item with the
 * same type, name and index reads.
 */
#include "ProcessServices.h"
#include "engine/store/Prefs.h"
#include "game/economy/shop/ItemData.h"
#include "game/framework/storage/StorageManagerBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace KestruneSDKSlim::Shop
{
namespace
{
// Sets the four fields these tests depend on and leaves the others at their defaults. The index
// matters beyond the key: an item at 0 reads as unlocked.
ItemData Item(int i_Index, const std::string& i_Name, eItemType i_Type = eItemType::Skin,
              int i_RequiredAds = 0)
{
    ItemData item;
    item.Index = i_Index;
    item.ItemType = i_Type;
    item.Name = i_Name;
    item.RequiredAdsToWatch = i_RequiredAds;
    return item;
}

// Item state lives in the store only; these run on the in-process store, wiped per test.
class ItemState : public ::testing::Test
{
protected:
    ItemState() { ResetProcessServices(); }
    ~ItemState() override { ResetProcessServices(); }
};

TEST_F(ItemState, KeysAreBuiltFromTypeNameAndIndex)
{
    struct Case
    {
        eItemType Type;
        const char* Name;
        int Index;
        const char* Identifier;
    };
    // The index is appended even when the name already ends in a number: "Skin_Epic_2" at index 12
    // ends in "_2_12".
    const Case cases[] = {
        {eItemType::Skin, "Skin_Common_0", 0, "Shop_Skin_Skin_Common_0_0"},
        {eItemType::Skin, "Skin_Epic_2", 12, "Shop_Skin_Skin_Epic_2_12"},
        {eItemType::Weapon, "Bat", 3, "Shop_Weapon_Bat_3"},
    };
    for (const Case& c : cases)
    {
        const ItemData item = Item(c.Index, c.Name, c.Type);
        EXPECT_EQ(item.Identifier(), c.Identifier);
        EXPECT_EQ(item.IsUnlockedKey(), std::string("IsUnlocked") + c.Identifier);
        EXPECT_EQ(item.WatchedAdsKey(), std::string("WatchedAds") + c.Identifier);
    }
}

TEST_F(ItemState, TheFirstItemIsUnlockedAndWritesItsKeyWhenFirstAsked)
{
    const ItemData first = Item(0, "Skin_Common_0");
    const std::string key = "IsUnlockedShop_Skin_Skin_Common_0_0";
    // Has to come before IsUnlocked, which writes 1 under this key for the first item.
    EXPECT_FALSE(Engine::Prefs::HasKey(key));
    EXPECT_TRUE(first.IsUnlocked());
    EXPECT_EQ(Engine::Prefs::GetInt(key, -1), 1);
    // Even a stored lock does not hold: the default item is always had.
    first.LockItem();
    EXPECT_EQ(Engine::Prefs::GetInt(key, -1), 0);
    EXPECT_TRUE(first.IsUnlocked());
}

TEST_F(ItemState, OtherItemsAreLockedUntilUnlockedAndReadOnlyOneAsUnlocked)
{
    const ItemData item = Item(4, "Skin_Common_4");
    EXPECT_FALSE(item.IsUnlocked());
    EXPECT_FALSE(Engine::Prefs::HasKey(item.IsUnlockedKey())) << "asking does not write";
    item.UnlockItem();
    EXPECT_TRUE(item.IsUnlocked());
    item.LockItem();
    EXPECT_FALSE(item.IsUnlocked());
    // Unlocked means exactly the integer 1, so 2 reads as locked just as 0 does.
    Engine::Prefs::SetInt(item.IsUnlockedKey(), 2);
    EXPECT_FALSE(item.IsUnlocked());
    Engine::Prefs::SetString(item.IsUnlockedKey(), "1");
    EXPECT_FALSE(item.IsUnlocked()) << "a value of another type reads as the default";
}

TEST_F(ItemState, RenamingOrMovingAnItemGivesItFreshState)
{
    const ItemData item = Item(4, "Skin_Common_4");
    item.UnlockItem();
    item.SetWatchedAds(2);
    // One copy changes the name and the other the index, so each shows that its part of the key
    // alone is enough to leave the old state behind.
    const ItemData renamed = Item(4, "Skin_Common_Four");
    const ItemData moved = Item(5, "Skin_Common_4");
    for (const ItemData* other : {&renamed, &moved})
    {
        EXPECT_FALSE(other->IsUnlocked()) << other->Identifier();
        EXPECT_EQ(other->WatchedAds(), 0) << other->Identifier();
    }
}

TEST_F(ItemState, WatchedVideosCountTowardTheRequiredNumber)
{
    struct Case
    {
        int Required;
        std::vector<bool> Results;
    };
    // A requirement of 0 acts like 1: the first video already answers true. With 3 the answers are
    // false, false, true.
    const Case cases[] = {
        {0, {true}},
        {1, {true}},
        {3, {false, false, true}},
    };
    // Starts at 1 because index 0 would read as unlocked. Each case takes the next index and so a
    // new key, which lets its count begin at 0.
    int index = 1;
    for (const Case& c : cases)
    {
        const ItemData item = Item(index++, "Skin_Rare_1", eItemType::Skin, c.Required);
        for (size_t i = 0; i < c.Results.size(); ++i)
        {
            EXPECT_EQ(item.OnAdWatched(), c.Results[i]) << "required " << c.Required << ", video " << i + 1;
            EXPECT_EQ(item.WatchedAds(), static_cast<int>(i) + 1);
        }
        EXPECT_EQ(Engine::Prefs::GetInt(item.WatchedAdsKey(), -1), static_cast<int>(c.Results.size()));
        EXPECT_FALSE(item.IsUnlocked()) << "counting videos unlocks nothing by itself";
    }
}
// A stored count from anywhere reads within what can be counted, and a video more never overflows.
TEST_F(ItemState, StoredVideoCountsReadWithinTheCountableRange)
{
    struct Case
    {
        int Stored;
        int Reads;
        int AfterVideo;
    };
    constexpr int k_Max = StorageManagerBase::k_MaxStoredCount;
    const Case cases[] = {
        {std::numeric_limits<int>::max(), k_Max, k_Max},
        {std::numeric_limits<int>::min(), 0, 1},
        {-1, 0, 1},
        {0, 0, 1},
    };
    const ItemData item = Item(2, "Skin_Epic_0", eItemType::Skin, 5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Stored);
        // With 5 required, the rows that end at 1 answer false. The first row is already at k_Max,
        // where one more video leaves the count unchanged.
        Engine::Prefs::SetInt(item.WatchedAdsKey(), c.Stored);
        EXPECT_EQ(item.WatchedAds(), c.Reads);
        EXPECT_EQ(item.OnAdWatched(), c.AfterVideo >= 5);
        EXPECT_EQ(item.WatchedAds(), c.AfterVideo);
    }
}
} // namespace
} // namespace KestruneSDKSlim::Shop
