/*
 * Checks the shop catalogue as data: that the shipped file meets what the game needs of it, that
 * indexes, orders, groups and tabs are derived from the item list, that writing and reading agree,
 * and that broken documents get exact messages. The table of bad catalogues edits copies of the
 * shipped document and compares the full error text. The last test covers the shop block of the
 * game configuration, which goes through ReadGameConfig instead of ReadShopCatalogue.
 */
#include "game/economy/shop/ShopsData.h"
#include "game/framework/config/ConfigLoader.h"
#include "game/framework/config/ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace KestruneSDKSlim::Shop
{
namespace
{
using ConfigJson::Json;

// Serves only as the prefix of error messages; the document itself is found by
// k_ShopCatalogueFileName.
const char* const k_Label = "assets/config/ShopCatalogue.json";

ShopsData ShippedCatalogue()
{
    auto catalogue = ReadShopCatalogue(Testing::ShippedDocument(k_ShopCatalogueFileName), k_Label);
    // A fatal assertion cannot be used in a function that returns a value, so a failed read is
    // recorded here and an empty catalogue returned.
    if (!catalogue.IsOk())
    {
        ADD_FAILURE() << catalogue.Error();
        return {};
    }
    return std::move(catalogue.Value());
}

std::vector<std::string> Names(const std::vector<ItemData>& i_Items)
{
    std::vector<std::string> names;
    for (const ItemData& item : i_Items)
        names.push_back(item.Name);
    return names;
}

// The skin selectors need index 0 as the default look, and the bots' early pick reaches index 10;
// the renderer needs a look per skin that no other skin shares.
TEST(ShippedCatalogue, SkinsServeTheSelectorsAndTheRenderer)
{
    const ShopsData catalogue = ShippedCatalogue();
    const ShopData* skins = catalogue.Find(eItemType::Skin);
    ASSERT_NE(skins, nullptr);
    const std::vector<ItemData>& items = skins->Items();
    ASSERT_GE(items.size(), 12u);

    EXPECT_EQ(items[0].RequiredLevel, 0) << "the default skin is had from the start";
    std::set<std::string> names;
    for (size_t i = 0; i < items.size(); ++i)
    {
        SCOPED_TRACE(items[i].Name);
        EXPECT_EQ(items[i].Index, static_cast<int>(i));
        EXPECT_EQ(items[i].ItemType, eItemType::Skin);
        EXPECT_TRUE(names.insert(items[i].Name).second);
        // Each look is compared with those of all earlier items, so every pair is met once. The
        // fatal check makes both dereferences valid, since earlier items passed it in their own
        // turn.
        ASSERT_TRUE(items[i].Look.has_value());
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(*items[i].Look, *items[j].Look) << "same look as " << items[j].Name;
        if (items[i].UnlockMethod == eItemUnlockMethod::WatchAD)
        {
            EXPECT_GT(items[i].RequiredAdsToWatch, 0);
        }
    }
    // Every rarity has a tab, and the tabs carry their derived captions.
    for (eItemRarity rarity : skins->UsedRarity())
    {
        const UniqueTabData* tab = skins->ShopTabData().Tab(rarity);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->Label, ItemRarityName(rarity));
    }
}

// The authoring rules the run time relies on: index and type from the position and the catalogue,
// groups in order of first occurrence, order inside a group, tab captions and positions.
TEST(CatalogueNormalisation, DerivesIndexOrderGroupsAndTabs)
{
    ShopData shop;
    // Rarities repeat and start with Rare, so grouping by first occurrence gives a different
    // result from sorting by rarity, and the two can be told apart.
    const std::vector<eItemRarity> rarities{eItemRarity::Rare, eItemRarity::Common, eItemRarity::Rare,
                                            eItemRarity::Epic, eItemRarity::Common};
    std::vector<ItemData> items;
    for (size_t i = 0; i < rarities.size(); ++i)
    {
        ItemData item;
        // A wrong index on purpose: Normalise has to replace 99 with the item's position.
        item.Index = 99;
        item.Name = "Item" + std::to_string(i);
        item.ItemRarity = rarities[i];
        items.push_back(item);
    }
    shop.SetItems(items);
    TabData tabs;
    // Epic is added first and Rare gets no tab. The expected orders are Common 0 and Epic 1, so
    // positions follow rarity and count only the tabs that exist.
    tabs.Tabs[eItemRarity::Epic] = {};
    tabs.Tabs[eItemRarity::Common] = {};
    shop.SetShopTabData(tabs);
    shop.SetShopType(eItemType::Weapon);
    shop.Normalise();

    const std::vector<eItemRarity> used{eItemRarity::Rare, eItemRarity::Common, eItemRarity::Epic};
    EXPECT_EQ(shop.UsedRarity(), used);
    // Order counts within a rarity: Item0 and Item2 are Rare 0 and 1, Item1 and Item4 are Common 0
    // and 1, and Item3 is the only Epic, so 0.
    const int expectedOrder[] = {0, 0, 1, 0, 1};
    for (size_t i = 0; i < shop.Items().size(); ++i)
    {
        EXPECT_EQ(shop.Items()[i].Index, static_cast<int>(i));
        EXPECT_EQ(shop.Items()[i].Order, expectedOrder[i]);
        EXPECT_EQ(shop.Items()[i].ItemType, eItemType::Weapon);
    }
    EXPECT_EQ(Names(shop.GetItemsByRarity(eItemRarity::Rare)), (std::vector<std::string>{"Item0", "Item2"}));
    // An item in a group keeps its index in the whole list: Item2 is second among the Rare ones
    // but still has index 2.
    EXPECT_EQ(shop.GetItemsByRarity(eItemRarity::Rare)[1].Index, 2);
    EXPECT_EQ(Names(shop.GetItemsByRarity(eItemRarity::Common)),
              (std::vector<std::string>{"Item1", "Item4"}));
    EXPECT_EQ(shop.ShopTabData().Tab(eItemRarity::Common)->Label, "Common");
    EXPECT_EQ(shop.ShopTabData().Tab(eItemRarity::Common)->Order, 0);
    EXPECT_EQ(shop.ShopTabData().Tab(eItemRarity::Epic)->Order, 1);

    // Sorting keeps the relative order of items with equal rarity and also renews the derived
    // groups: UsedRarity began with Rare before and begins with Common now.
    shop.SortByRarity();
    EXPECT_EQ(Names(shop.Items()), (std::vector<std::string>{"Item1", "Item4", "Item0", "Item2", "Item3"}));
    EXPECT_EQ(shop.UsedRarity().front(), eItemRarity::Common);
    // Names are built from type, rarity and the order inside the group, so the former Item2
    // becomes Weapon_Rare_1. The lists by rarity must show the new names too, which the last check
    // covers.
    shop.AutoFillNames();
    EXPECT_EQ(Names(shop.Items()),
              (std::vector<std::string>{"Weapon_Common_0", "Weapon_Common_1", "Weapon_Rare_0",
                                        "Weapon_Rare_1", "Weapon_Epic_0"}));
    EXPECT_EQ(shop.GetItemsByRarity(eItemRarity::Rare)[0].Name, "Weapon_Rare_0");
}

TEST(CatalogueFile, WriteThenReadGivesTheSameCatalogue)
{
    const ShopsData first = ShippedCatalogue();
    const Json written = ConfigJson::WriteDocument(first);
    auto second = ReadShopCatalogue(written, "written");
    ASSERT_TRUE(second.IsOk()) << second.Error();
    // Two written documents are compared, which covers the fields the writer emits. A field it
    // dropped would be absent from both, so the look is also compared as a value.
    EXPECT_EQ(ConfigJson::WriteDocument(second.Value()), written);
    EXPECT_EQ(second.Value().Find(eItemType::Skin)->Items().back().Look,
              first.Find(eItemType::Skin)->Items().back().Look);
}

TEST(CatalogueFile, MissingFileIsNamed)
{
    Testing::TempDir dir;
    // The other two files are written so that the absent catalogue is what the loader reports.
    dir.Write(k_GameConfigFileName, Testing::ShippedDocument().dump());
    dir.Write(k_GameSettingsFileName, Testing::ShippedDocument(k_GameSettingsFileName).dump());
    auto loaded = LoadGameConfig(dir.Path());
    ASSERT_FALSE(loaded.IsOk());
    EXPECT_EQ(loaded.Error(), (dir.Path() / k_ShopCatalogueFileName).string() + ": file not found");
}

// One way to break the shipped catalogue. Edit changes the document in place, Expected leaves out
// the label, and Name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
struct BadCatalogueCase
{
    const char* Name;
    std::function<void(Json&)> Edit;
    std::string Expected;
};

class BadCatalogue : public ::testing::TestWithParam<BadCatalogueCase>
{
};

TEST_P(BadCatalogue, GivesOneLineNamingFilePathAndExpectation)
{
    Json document = Testing::ShippedDocument(k_ShopCatalogueFileName);
    GetParam().Edit(document);
    auto catalogue = ReadShopCatalogue(document, k_Label);
    ASSERT_FALSE(catalogue.IsOk());
    EXPECT_EQ(catalogue.Error(), std::string(k_Label) + ": " + GetParam().Expected);
    EXPECT_EQ(catalogue.Error().find('\n'), std::string::npos);
}

// Returns a reference into the document, so edits through it change the caller's copy and an
// assignment replaces the whole array.
Json& Items(Json& io_Document)
{
    return io_Document["ShopData"]["Skin"]["m_Items"];
}

// Each row breaks one thing and leaves the rest as shipped, so the message can be compared word
// for word. Hat copies the Skin block, leaving only the key wrong, and Index is refused even with
// the correct value 0 because it is derived. Some rows rely on the shipped content: item 1 is
// named Skin_Common_1 and item 10 is Epic. Reordering or renaming shipped items can therefore mean
// updating this table.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCatalogue,
    ::testing::Values(
        BadCatalogueCase{"UnknownItemType", [](Json& d) { d["ShopData"]["Hat"] = d["ShopData"]["Skin"]; },
                         R"(ShopData.Hat: expected item type, one of "Skin", "Weapon", got "Hat")"},
        BadCatalogueCase{"UnknownRarity", [](Json& d) { Items(d)[2]["ItemRarity"] = "Legendary"; },
                         R"(ShopData.Skin.m_Items[2].ItemRarity: expected item rarity, one of "Common", )"
                         R"("Rare", "Epic", got "Legendary")"},
        BadCatalogueCase{"UnlockMethodAsNumber", [](Json& d) { Items(d)[0]["UnlockMethod"] = 1; },
                         R"(ShopData.Skin.m_Items[0].UnlockMethod: expected unlock method, one of )"
                         R"("Random", "WatchAD", got integer)"},
        BadCatalogueCase{"NoItems", [](Json& d) { Items(d) = Json::array(); },
                         "ShopData.Skin.m_Items: expected a non-empty array"},
        BadCatalogueCase{"NegativeLevel", [](Json& d) { Items(d)[3]["RequiredLevel"] = -2; },
                         "ShopData.Skin.m_Items[3].RequiredLevel: expected an integer >= 0, got -2"},
        BadCatalogueCase{"MissingSprite", [](Json& d) { Items(d)[1].erase("RewardSprite"); },
                         "ShopData.Skin.m_Items[1].RewardSprite: missing required field (expected string)"},
        BadCatalogueCase{"MisspeltField", [](Json& d) { Items(d)[1]["RequiredAds"] = 2; },
                         "ShopData.Skin.m_Items[1].RequiredAds: unknown field (misspelt or misplaced?)"},
        BadCatalogueCase{"DerivedIndexWritten", [](Json& d) { Items(d)[0]["Index"] = 0; },
                         "ShopData.Skin.m_Items[0].Index: unknown field (misspelt or misplaced?)"},
        BadCatalogueCase{"BadLookColour", [](Json& d) { Items(d)[4]["Look"]["HairColor"] = "blond"; },
                         R"(ShopData.Skin.m_Items[4].Look.HairColor: expected colour "#RRGGBB" or )"
                         R"("#RRGGBBAA", got "blond")"},
        BadCatalogueCase{"BadBodyShape", [](Json& d) { Items(d)[4]["Look"]["BodyShape"] = "Round"; },
                         R"(ShopData.Skin.m_Items[4].Look.BodyShape: expected body shape, one of )"
                         R"("Regular", "Slim", "Stocky", "Tall", got "Round")"},
        BadCatalogueCase{"SkinWithoutLook", [](Json& d) { Items(d)[5].erase("Look"); },
                         "ShopData.Skin.m_Items[5].Look: missing required field (every skin needs its look, "
                         "expected object)"},
        BadCatalogueCase{"DuplicateName", [](Json& d) { Items(d)[6]["Name"] = Items(d)[1]["Name"]; },
                         R"(ShopData.Skin.m_Items[6].Name: expected a name unique in its catalogue, got )"
                         R"("Skin_Common_1" (also item 1))"},
        BadCatalogueCase{"EmptyName", [](Json& d) { Items(d)[0]["Name"] = ""; },
                         "ShopData.Skin.m_Items[0].Name: expected a non-empty name"},
        BadCatalogueCase{"RarityWithoutTab",
                         [](Json& d) { d["ShopData"]["Skin"]["m_ShopTabData"]["Tabs"].erase("Epic"); },
                         R"(ShopData.Skin.m_Items[10].ItemRarity: expected a rarity with a tab in )"
                         R"(ShopData.Skin.m_ShopTabData.Tabs, got "Epic")"},
        BadCatalogueCase{
            "TabWithoutCashPerRV",
            [](Json& d) { d["ShopData"]["Skin"]["m_ShopTabData"]["Tabs"]["Rare"].erase("m_CashPerRV"); },
            "ShopData.Skin.m_ShopTabData.Tabs.Rare.m_CashPerRV: missing required field (expected integer)"}),
    [](const ::testing::TestParamInfo<BadCatalogueCase>& i_Info) { return std::string(i_Info.param.Name); });

// The screen settings live in GameConfig.json's Shop block.
TEST(ShopSettingsBlock, DelaysMustBeAConstantOrACurve)
{
    Json document = Testing::ShippedDocument();
    // The bad value is a string, as a valid mode is, so its content is what gets refused. The
    // error path ends at Delay, not at the mode field inside it.
    document["Shop"]["ShopSettings"]["RandomUnlock"]["Delay"]["mode"] = "TwoConstants";
    auto config = ReadGameConfig(document, "GameConfig.json");
    ASSERT_FALSE(config.IsOk());
    EXPECT_EQ(
        config.Error(),
        R"(GameConfig.json: Shop.ShopSettings.RandomUnlock.Delay: expected mode "Constant" or "Curve")");

    // Starts again from the shipped document, since the bad mode would make this read fail as
    // well.
    document = Testing::ShippedDocument();
    // Both blocks are optional: without General its two flags come out true, and without the
    // editor settings the colour of a rarity is white.
    document["Shop"]["ShopSettings"].erase("General");
    document["Shop"].erase("ShopEditorSettings");
    auto defaults = ReadGameConfig(document, "GameConfig.json");
    ASSERT_TRUE(defaults.IsOk()) << defaults.Error();
    EXPECT_TRUE(defaults.Value()->Shop.ShopSettings.General.IsCloseShopOnClickingSelectedItem);
    EXPECT_TRUE(defaults.Value()->Shop.ShopSettings.General.IsShowLockedItemSilhouettes);
    EXPECT_EQ(defaults.Value()->Shop.ShopEditorSettings.RarityColor(eItemRarity::Epic),
              Engine::Color::White());
}
} // namespace
} // namespace KestruneSDKSlim::Shop
