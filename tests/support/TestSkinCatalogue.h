/*
 * Replaces the shops of the live GameConfig with a single skin shop built from short specs. The
 * existing skin shop is the template, so one must be there beforehand: its items are replaced and
 * its tabs kept or edited.
 */
#pragma once

#include "game/economy/shop/ShopsData.h"
#include "game/framework/config/GameConfig.h"

#include <functional>
#include <utility>
#include <vector>

// One item of a test's own skin catalogue.
struct TestSkin
{
    const char* Name;
    KestruneSDKSlim::Shop::eItemRarity Rarity;
    KestruneSDKSlim::Shop::eItemUnlockMethod Method;
    int RequiredLevel;
    int RequiredAds = 0;
};

// Makes i_Skins, in this order, the configuration's only catalogue, with the shipped tabs as
// i_EditTabs leaves them.
inline void UseTestSkins(const std::vector<TestSkin>& i_Skins,
                         const std::function<void(KestruneSDKSlim::Shop::TabData&)>& i_EditTabs = {})
{
    using namespace KestruneSDKSlim::Shop;
    ShopsData& shops = KestruneSDKSlim::GameConfig::Instance()->Shop.Shops;
    // A copy, since the container is cleared below; a second call starts from the tabs the first
    // one left.
    ShopData skins = shops.ShopData.at(eItemType::Skin);
    std::vector<ItemData> items;
    for (const TestSkin& spec : i_Skins)
    {
        ItemData item;
        item.Name = spec.Name;
        item.ItemRarity = spec.Rarity;
        item.UnlockMethod = spec.Method;
        item.RequiredLevel = spec.RequiredLevel;
        item.RequiredAdsToWatch = spec.RequiredAds;
        // A skin named "Fox" gets the sprite name "Icon_Fox".
        item.ShopSprite = std::string("Icon_") + spec.Name;
        items.push_back(item);
    }
    skins.SetItems(std::move(items));
    if (i_EditTabs)
    {
        TabData tabs = skins.ShopTabData();
        i_EditTabs(tabs);
        skins.SetShopTabData(std::move(tabs));
    }
    // Comes after both the items and the tabs are final, so it works on the finished shop.
    skins.Normalise();
    shops.ShopData.clear();
    shops.ShopData.emplace(eItemType::Skin, std::move(skins));
}
