#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "game/economy/shop/ItemData.h"
#include "game/economy/shop/ShopData.h"
#include "game/economy/shop/ShopsData.h"
#include "game/economy/shop/eItemRarity.h"
#include "game/economy/shop/eItemType.h"
#include "game/economy/shop/eItemUnlockMethod.h"
#include "game/framework/managers/Singleton.h"

#include <string>
#include <vector>

namespace KestruneSDKSlim::Shop
{
// The shop: answers catalogue queries, stores and announces the selection, and lets a locked item
// be previewed without being selected (a "possible selection").
//
// The catalogues are the configuration's Shop.Shops; the stored selection of a catalogue is the
// item index under the type's name ("Skin", "Weapon"), 0 when nothing is stored. Nothing is cached:
// every query reads the configuration and the store again.
//
// Events are raised synchronously on the main thread. The item passed is a catalogue entry, alive
// for the whole run.
class ShopManager : public Singleton<ShopManager>
{
public:
    using ItemEvent = Engine::Event<const ItemData&>;
    using ShopEvent = Engine::Event<eItemType>;

    // A selection, real or possible, to show.
    static Engine::EventSink<const ItemData&> OnSelectItem() { return s_OnSelectItem; }
    static Engine::EventSink<const ItemData&> OnUnlockItem() { return s_OnUnlockItem; }
    // A shop slot was tapped.
    static Engine::EventSink<const ItemData&> OnClickItem() { return s_OnClickItem; }
    static Engine::EventSink<eItemType> OnShopOpen() { return s_OnShopOpen; }
    static Engine::EventSink<eItemType> OnShopClose() { return s_OnShopClose; }

    static constexpr const char* k_ShopScreenName = "Screen_Shop";

    // The configuration's catalogues.
    static const ShopsData& ShopData();

    // Shows i_Item: a real selection (stored) or, with i_IsPossible, a preview of it (nothing
    // stored). Tapping the item already selected while no preview shows closes the shop first when
    // the settings say so; the event is raised either way.
    void SelectItem(const ItemData& i_Item, bool i_IsPossible);
    void ClickItem(const ItemData& i_Item);
    // Ends a preview: every view is told the real selection again. Nothing happens without one.
    void ResetSelection();

    // The catalogue the shop screen shows.
    eItemType ActiveShop() const { return m_ActiveShop; }
    bool IsPossibleElementSelected() const { return m_IsPossibleElementSelected; }

    // Opening and closing the shop screen for a catalogue.
    void OpenShop(eItemType i_Type);
    void CloseShop(eItemType i_Type);
    // Closes the screen without announcing it.
    void CloseShop();

    // Queries of the active catalogue.
    const std::vector<eItemRarity>& GetCurrentUsedRarity() const;
    const std::vector<ItemData>& GetCurrentItems() const;
    // The rarity group sorted by Order.
    std::vector<ItemData> GetCurrentItemsByRarity(eItemRarity i_Rarity) const;
    const ItemData* SelectedItem() const;

    // Queries of a given catalogue. A type the shop has no catalogue for gives nullptr or an empty
    // list.
    static const Shop::ShopData* GetShopData(eItemType i_Type);
    static bool IsShopItemExist(eItemType i_Type);
    static const std::vector<eItemRarity>& GetUsedRarity(eItemType i_Type);
    static const std::vector<ItemData>& GetItems(eItemType i_Type);
    static const std::vector<ItemData>& GetItemsByRarity(eItemType i_Type, eItemRarity i_Rarity);
    // The stored selection. A stored index outside the catalogue (it shrank since) falls back to the
    // default item, index 0, with a warning; nullptr only when the shop has no such catalogue.
    static const ItemData* GetSelectedItem(eItemType i_ItemType);
    // Every item's Name, authored order.
    static std::vector<std::string> GetItemNames(eItemType i_Type);
    // Lock or unlock every item of the catalogue; no events.
    static void LockAllItems(eItemType i_Type);
    static void UnlockAllItems(eItemType i_Type);

    // Authoring colours.
    static Engine::Color GetItemRarityColorEditor(eItemRarity i_Rarity);
    static Engine::Color GetUnlockMethodColorEditor(eItemUnlockMethod i_Method);

    // The store key of a catalogue's selection.
    static std::string SelectionKey(eItemType i_Type);

private:
    static inline ItemEvent s_OnSelectItem;
    static inline ItemEvent s_OnUnlockItem;
    static inline ItemEvent s_OnClickItem;
    static inline ShopEvent s_OnShopOpen;
    static inline ShopEvent s_OnShopClose;

    eItemType m_ActiveShop = eItemType::Skin;
    bool m_IsPossibleElementSelected = false;
};
} // namespace KestruneSDKSlim::Shop
