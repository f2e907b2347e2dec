/*
 * Drives ShopManager in the running game scene and checks which item counts as selected, what is
 * stored for it and which events are raised. A selection goes through SelectItem, which either
 * stores the item's index under the type name or, for a preview, announces the item and leaves the
 * store alone. The fixture writes each event into one list of strings, so a test can check order
 * as well as content; tests clear that list after their setup steps. Later tests cover opening and
 * closing, catalogue lookups, bulk locking and editor colours.
 */
#include "GameWorld.h"
#include "RaiseCheck.h"
#include "engine/store/Prefs.h"
#include "game/economy/shop/ShopManager.h"
#include "game/framework/config/GameConfig.h"
#include "game/ui/MenuManagerBase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace KestruneSDKSlim::Shop
{
// Checked at compile time: the build stops if Raisable holds for what one of these accessors
// returns, tried with that event's own argument type.
static_assert(!Raisable<decltype(ShopManager::OnSelectItem()), const ItemData&>);
static_assert(!Raisable<decltype(ShopManager::OnUnlockItem()), const ItemData&>);
static_assert(!Raisable<decltype(ShopManager::OnClickItem()), const ItemData&>);
static_assert(!Raisable<decltype(ShopManager::OnShopOpen()), eItemType>);
static_assert(!Raisable<decltype(ShopManager::OnShopClose()), eItemType>);

namespace
{
// The real game scene on a fresh in-memory store, with a recorder on every shop event.
class ShopTest : public ::testing::Test
{
protected:
    // Subscribes before the first frame runs, so an event raised while the scene starts would show
    // up in Events too. The tests that compare the whole list without clearing it rely on startup
    // raising none.
    ShopTest()
    {
        m_Subscriptions.emplace_back(ShopManager::OnSelectItem(), [this](const ItemData& i_Item)
                                     { Events.push_back("select " + i_Item.Name); });
        m_Subscriptions.emplace_back(ShopManager::OnShopOpen(), [this](eItemType i_Type)
                                     { Events.push_back("open " + std::string(ItemTypeName(i_Type))); });
        m_Subscriptions.emplace_back(ShopManager::OnShopClose(), [this](eItemType i_Type)
                                     { Events.push_back("close " + std::string(ItemTypeName(i_Type))); });
        m_Subscriptions.emplace_back(ShopManager::OnClickItem(), [this](const ItemData& i_Item)
                                     { Events.push_back("click " + i_Item.Name); });
        World.Frames(1);
    }

    ShopManager& Shop() { return *ShopManager::Instance(); }
    // Returns a reference into the catalogue, so tests can compare addresses with what the shop
    // returns. An index past the end throws from at().
    const ItemData& Skin(size_t i_Index) { return ShopManager::GetItems(eItemType::Skin).at(i_Index); }
    // Open once its fades have played out.
    bool IsShopScreenOpen()
    {
        // Not a plain query: every call moves the game on by one second, so whatever else is
        // running advances as well.
        World.Seconds(1.0f);
        return MenuManagerBase::Instance()->IsMenuScreenOpen(ShopManager::k_ShopScreenName);
    }

    GameWorld World;
    std::vector<std::string> Events;

private:
    // Declared last and so destroyed first: the handlers capture this and write to Events, which
    // must still exist while they are subscribed.
    std::vector<Engine::ScopedSubscription> m_Subscriptions;
};

TEST_F(ShopTest, TheSceneHoldsTheShopManager)
{
    ShopManager* shop = World.Scenes->FindObjectOfType<ShopManager>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetGameObject().Name(), "ShopManager");
    EXPECT_EQ(ShopManager::Instance(), shop);
}

// What the stored selection under "Skin" reads as; a fresh install and a stored index that no
// longer names an item both wear the default skin.
TEST_F(ShopTest, StoredSelectionReadsAsAnItem)
{
    // Taken from the catalogue so the edge rows follow its size: count - 1 is the last valid index
    // and count the first invalid one.
    const int count = static_cast<int>(ShopManager::GetItems(eItemType::Skin).size());
    struct Case
    {
        const char* Name;
        std::optional<int> Stored;
        int Expected;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, 0},
        {"first", 0, 0},
        {"middle", 3, 3},
        {"last", count - 1, count - 1},
        {"past the end", count, 0},
        {"negative", -1, 0},
    };
    for (const Case& c : cases)
    {
        // Clears what the previous row stored, so a row with no stored value really reads a
        // missing key.
        Engine::Prefs::DeleteKey("Skin");
        if (c.Stored)
            Engine::Prefs::SetInt("Skin", *c.Stored);
        const ItemData* selected = ShopManager::GetSelectedItem(eItemType::Skin);
        ASSERT_NE(selected, nullptr) << c.Name;
        EXPECT_EQ(selected->Index, c.Expected) << c.Name;
        // Asks each item as well as the manager. The two must agree even for a bad stored index,
        // where the default item alone reports itself selected.
        int selectedCount = 0;
        for (const ItemData& item : ShopManager::GetItems(eItemType::Skin))
            selectedCount += item.IsSelected() ? 1 : 0;
        EXPECT_TRUE(Skin(static_cast<size_t>(c.Expected)).IsSelected()) << c.Name;
        EXPECT_EQ(selectedCount, 1) << c.Name;
    }
    Engine::Prefs::SetString("Skin", "3");
    EXPECT_EQ(ShopManager::GetSelectedItem(eItemType::Skin)->Index, 0) << "another type reads as the default";
}

// Early (fresh install) and late (after the player chose) the same rule: the selection is stored
// as an index under the type's name and announced with the item.
TEST_F(ShopTest, ARealSelectionIsStoredAndAnnounced)
{
    EXPECT_TRUE(Skin(0).IsSelected());
    EXPECT_TRUE(Skin(0).IsUnlocked());
    // Reading the default selection stores nothing; the key first appears with the SelectItem call
    // below.
    EXPECT_FALSE(Engine::Prefs::HasKey("Skin"));

    Shop().SelectItem(Skin(5), false);
    EXPECT_EQ(Engine::Prefs::GetInt("Skin", -1), 5);
    // Compares addresses: the manager hands back the catalogue's own item, not a copy.
    EXPECT_EQ(ShopManager::GetSelectedItem(eItemType::Skin), &Skin(5));
    EXPECT_TRUE(Skin(5).IsSelected());
    EXPECT_FALSE(Skin(0).IsSelected());
    EXPECT_FALSE(Shop().IsPossibleElementSelected());
    EXPECT_EQ(Events, (std::vector<std::string>{"select Skin_Common_5"}));
}

TEST_F(ShopTest, APossibleSelectionIsShownButNotStoredUntilReset)
{
    Shop().SelectItem(Skin(2), false);
    Events.clear();

    // The second argument makes this a preview. Listeners hear about item 9 while the store keeps
    // 2.
    Shop().SelectItem(Skin(9), true);
    EXPECT_TRUE(Shop().IsPossibleElementSelected());
    EXPECT_EQ(Engine::Prefs::GetInt("Skin", -1), 2);
    // Ending the preview announces the stored item again, so listeners that showed item 9 go back
    // to item 2.
    Shop().ResetSelection();
    EXPECT_FALSE(Shop().IsPossibleElementSelected());
    Shop().ResetSelection();
    EXPECT_EQ(Events, (std::vector<std::string>{"select Skin_Rare_3", "select Skin_Common_2"}))
        << "the second reset has no preview to end";

    // A real selection also ends a preview.
    Shop().SelectItem(Skin(9), true);
    Shop().SelectItem(Skin(4), false);
    EXPECT_FALSE(Shop().IsPossibleElementSelected());
    EXPECT_EQ(Engine::Prefs::GetInt("Skin", -1), 4);
}

// Tapping the item already selected closes the shop when the settings say so, unless a preview is
// showing; the selection is announced in every case.
TEST_F(ShopTest, TappingTheSelectedItemMayCloseTheShop)
{
    struct Case
    {
        const char* Name;
        bool CloseSetting;
        bool PreviewShowing;
        size_t Tapped;
        bool Closes;
    };
    const Case cases[] = {
        {"selected item", true, false, 3, true},
        {"another item", true, false, 6, false},
        {"while previewing", true, true, 3, false},
        {"setting off", false, false, 3, false},
    };
    // A reference into the live configuration, so the writes in the loop take effect at once. The
    // old value is kept and put back after the last case.
    bool& setting = GameConfig::Instance()->Shop.ShopSettings.General.IsCloseShopOnClickingSelectedItem;
    const bool shipped = setting;
    for (const Case& c : cases)
    {
        setting = c.CloseSetting;
        // Written straight to the store, which makes item 3 the selection without going through
        // SelectItem.
        Engine::Prefs::SetInt("Skin", 3);
        Shop().OpenShop(eItemType::Skin);
        if (c.PreviewShowing)
            Shop().SelectItem(Skin(8), true);
        // Besides checking the setup, this lets the opening fades finish. The events of opening
        // and previewing are then dropped, so only the tap is judged.
        ASSERT_TRUE(IsShopScreenOpen()) << c.Name;
        Events.clear();

        Shop().SelectItem(Skin(c.Tapped), false);
        // In the preview row the tapped item 3 is the stored one, yet the shop stays open because
        // item 8 is being previewed. Rows that leave the shop open also show that OpenShop can be
        // called again on an open shop.
        EXPECT_EQ(!IsShopScreenOpen(), c.Closes) << c.Name;
        EXPECT_EQ(Events, (std::vector<std::string>{"select " + Skin(c.Tapped).Name})) << c.Name;
        EXPECT_EQ(Engine::Prefs::GetInt("Skin", -1), static_cast<int>(c.Tapped)) << c.Name;
    }
    setting = shipped;
}

TEST_F(ShopTest, OpeningAndClosingTheShop)
{
    Shop().SelectItem(Skin(7), false);
    Events.clear();

    // Opening raises two events in order: the shop's type, then a selection event for the stored
    // item, here index 7, "Skin_Rare_1".
    Shop().OpenShop(eItemType::Skin);
    EXPECT_TRUE(IsShopScreenOpen());
    EXPECT_EQ(Shop().ActiveShop(), eItemType::Skin);
    EXPECT_EQ(Shop().SelectedItem(), &Skin(7));
    // A click is reported and nothing more: no selection event follows, and the next opening still
    // announces item 7.
    Shop().ClickItem(Skin(1));
    // Without a type the screen closes but no close event is raised. The call with a type further
    // down does raise one, so the expected list holds a single "close Skin".
    Shop().CloseShop();
    EXPECT_FALSE(IsShopScreenOpen());
    Shop().OpenShop(eItemType::Skin);
    Shop().CloseShop(eItemType::Skin);
    EXPECT_FALSE(IsShopScreenOpen());
    EXPECT_EQ(Events, (std::vector<std::string>{"open Skin", "select Skin_Rare_1", "click Skin_Common_1",
                                                "open Skin", "select Skin_Rare_1", "close Skin"}));
}

TEST_F(ShopTest, CatalogueQueries)
{
    const std::vector<ItemData>& items = ShopManager::GetItems(eItemType::Skin);
    ASSERT_GE(items.size(), 12u);
    // Both routes must lead to the same vector, not to equal copies.
    EXPECT_EQ(&ShopManager::GetShopData(eItemType::Skin)->Items(), &items);
    EXPECT_TRUE(ShopManager::IsShopItemExist(eItemType::Skin));

    std::vector<std::string> names = ShopManager::GetItemNames(eItemType::Skin);
    ASSERT_EQ(names.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(names[i], items[i].Name);

    const std::vector<eItemRarity> rarities{eItemRarity::Common, eItemRarity::Rare, eItemRarity::Epic};
    EXPECT_EQ(ShopManager::GetUsedRarity(eItemType::Skin), rarities);
    // The "current" queries answer for the active shop, so it is opened before they are used.
    Shop().OpenShop(eItemType::Skin);
    EXPECT_EQ(Shop().GetCurrentUsedRarity(), rarities);
    EXPECT_EQ(&Shop().GetCurrentItems(), &items);
    for (eItemRarity rarity : rarities)
    {
        // The manager's group is held by reference and the sorted list is a separate vector, so
        // the two are compared by name. Order counts from 0 within the rarity, while Index is the
        // position in the full catalogue.
        const std::vector<ItemData>& group = ShopManager::GetItemsByRarity(eItemType::Skin, rarity);
        const std::vector<ItemData> sorted = Shop().GetCurrentItemsByRarity(rarity);
        ASSERT_FALSE(group.empty());
        ASSERT_EQ(sorted.size(), group.size());
        for (size_t i = 0; i < group.size(); ++i)
        {
            EXPECT_EQ(group[i].ItemRarity, rarity);
            EXPECT_EQ(group[i].Order, static_cast<int>(i));
            EXPECT_EQ(group[i].Name, items[static_cast<size_t>(group[i].Index)].Name);
            EXPECT_EQ(sorted[i].Name, group[i].Name);
        }
    }

    // No weapon catalogue ships: its queries answer nothing rather than fail.
    EXPECT_FALSE(ShopManager::IsShopItemExist(eItemType::Weapon));
    // A single item comes back as null and lists come back empty, so callers must test the pointer
    // but can loop over the lists as they are.
    EXPECT_EQ(ShopManager::GetSelectedItem(eItemType::Weapon), nullptr);
    EXPECT_TRUE(ShopManager::GetItems(eItemType::Weapon).empty());
    EXPECT_TRUE(ShopManager::GetItemNames(eItemType::Weapon).empty());
    EXPECT_TRUE(ShopManager::GetItemsByRarity(eItemType::Weapon, eItemRarity::Common).empty());
}

TEST_F(ShopTest, LockAndUnlockAllItemsKeepTheDefaultAndRaiseNothing)
{
    const std::vector<ItemData>& items = ShopManager::GetItems(eItemType::Skin);
    ShopManager::UnlockAllItems(eItemType::Skin);
    for (const ItemData& item : items)
        EXPECT_TRUE(item.IsUnlocked()) << item.Name;
    ShopManager::ShopData().LockAllItems();
    // Checked apart from the loop: the default item reads as unlocked even after LockAllItems, and
    // the others do not.
    EXPECT_TRUE(items[0].IsUnlocked());
    for (size_t i = 1; i < items.size(); ++i)
        EXPECT_FALSE(items[i].IsUnlocked()) << items[i].Name;
    EXPECT_TRUE(Events.empty());
}

TEST_F(ShopTest, EditorColoursComeFromTheSettingsOrWhite)
{
    ShopEditorSettings& settings = GameConfig::Instance()->Shop.ShopEditorSettings;
    // Rare gets a colour and WatchAD loses its entry, so one lookup finds a value and the other
    // has to fall back to white.
    settings.RarityColors[eItemRarity::Rare] = {0.5f, 0.25f, 1.0f, 1.0f};
    settings.UnlockMethodColors.erase(eItemUnlockMethod::WatchAD);
    EXPECT_EQ(ShopManager::GetItemRarityColorEditor(eItemRarity::Rare),
              (Engine::Color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(Skin(7).EditorColorRarity(), (Engine::Color{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(Skin(7).EditorColorUnlockMethod(), Engine::Color::White());
    EXPECT_EQ(ShopManager::GetUnlockMethodColorEditor(eItemUnlockMethod::WatchAD), Engine::Color::White());
}
} // namespace
} // namespace KestruneSDKSlim::Shop
