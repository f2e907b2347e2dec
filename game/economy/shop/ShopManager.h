#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/economy/shop/ItemData.h"
#include "game/economy/shop/ShopData.h"
#include "game/economy/shop/ShopsData.h"
#include "game/economy/shop/eItemRarity.h"
#include "game/economy/shop/eItemType.h"
#include "game/economy/shop/eItemUnlockMethod.h"
#include "game/framework/managers/Singleton.h"

#include <functional>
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
    // The slots of a random unlock to highlight in turn; the last one holds the item won.
    struct RandomUnlock
    {
        std::vector<int> Sequence;
        const ItemData* Winner = nullptr;
    };
    using RandomUnlockAction = std::function<void(const RandomUnlock&)>;
    // Whether the video was watched to its end, and whether the item is unlocked now.
    using ItemVideoAction = std::function<void(bool i_Watched, bool i_Unlocked)>;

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
    static constexpr const char* k_UnlockVideoPlacement = "None";
    static constexpr const char* k_ClaimItemVideoPlacement = "LevelCompleted_ClaimItem";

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

    // The storage manager's coin balance.
    static int CoinsAmount();
    static void SetCoinsAmount(int i_Amount);

    // Stores the item unlocked, announces it, and makes it the real selection.
    void UnlockItem(const ItemData& i_Item);

    // The storage manager's current level number.
    static int CurrentLevelNumber();
    // Current level >= RequiredLevel: counts for a random unlock and the shop button's dot.
    static bool IsLevelReached(const ItemData& i_Item);
    // Current level > RequiredLevel: a locked WatchAD item may be tapped.
    static bool IsTappable(const ItemData& i_Item);
    // Locked, won by a random unlock, and its level reached.
    static bool IsRandomUnlockEligible(const ItemData& i_Item);
    // The tab of a rarity in a catalogue, or nullptr.
    static const UniqueTabData* GetTab(eItemType i_Type, eItemRarity i_Rarity);
    // The shop button's dot: some rarity's first eligible item (authored order) is affordable with
    // the coins held.
    static bool IsRandomUnlockAffordable(eItemType i_Type);

    // A random unlock over the active catalogue's slots (nullptr for an empty slot) in the tab of
    // i_Rarity. The winner is stored unlocked at once, before the sequence that reveals it plays;
    // the caller then hands it to UnlockItem. Nothing is paid when no slot holds an eligible item.
    // With coins: empty (and nothing taken) when the balance does not cover the tab's price.
    RandomUnlock RandomUnlockWithCoins(eItemRarity i_Rarity, const std::vector<const ItemData*>& i_Slots,
                                       Engine::Random& i_Random);
    // Already paid for: picks the winner over the slots and stores it unlocked at once. Empty when
    // no slot holds an eligible item.
    static RandomUnlock PickRandomUnlock(const std::vector<const ItemData*>& i_Slots, Engine::Random& i_Random);
    // With one reward video: i_OnUnlocked runs once the video is watched to its end, at most once.
    eRewardVideoCallResult RandomUnlockWithVideo(const std::vector<const ItemData*>& i_Slots, Engine::Random& i_Random,
                                                 RandomUnlockAction i_OnUnlocked);
    // The highlight order over the slots: at most SequenceLength steps, never the same slot twice in
    // a row, each a random slot holding an eligible item. Empty when no slot does.
    static std::vector<int> BuildUnlockSequence(const std::vector<const ItemData*>& i_Slots, Engine::Random& i_Random);

    // One more watched video for a WatchAD item; the last one needed unlocks it. True when unlocked.
    bool CountWatchedAd(const ItemData& i_Item);
    // Shows one unlock video for the item and counts it once watched.
    eRewardVideoCallResult WatchAdForItem(const ItemData& i_Item, ItemVideoAction i_OnClosed);
    // The level reward: one video, and the item is unlocked once it is watched.
    eRewardVideoCallResult ClaimItemWithVideo(const ItemData& i_Item, ItemVideoAction i_OnClosed);

    // The level-progress track over every catalogue: the item with the smallest RequiredLevel at or
    // above the level, and the one with the largest below it. First found wins ties; nullptr when
    // none qualifies. Lock state is not looked at.
    static const ItemData* GetItemToFill(int i_LevelNumber);
    static const ItemData* GetPreviousItemToFill(int i_LevelNumber);
    // The same for the level just completed (the current level has already moved past it).
    static const ItemData* GetCurrentItemToFill();
    static const ItemData* GetPreviousItemToFill();
    // The reward bar after completing level i_CurrentLevel - 1: full (1) on the item's own level.
    static float FillProgress(int i_CurrentLevel, const ItemData& i_Current, const ItemData* i_Previous);

    // Authoring colours.
    static Engine::Color GetItemRarityColorEditor(eItemRarity i_Rarity);
    static Engine::Color GetUnlockMethodColorEditor(eItemUnlockMethod i_Method);

    // The store key of a catalogue's selection.
    static std::string SelectionKey(eItemType i_Type);

private:
    // Shows one reward video; i_OnWatched runs at most once, however the callbacks come.
    static eRewardVideoCallResult ShowVideoOnce(const char* i_Placement, std::function<void()> i_OnWatched,
                                                std::function<void()> i_OnNotWatched);

    static inline ItemEvent s_OnSelectItem;
    static inline ItemEvent s_OnUnlockItem;
    static inline ItemEvent s_OnClickItem;
    static inline ShopEvent s_OnShopOpen;
    static inline ShopEvent s_OnShopClose;

    eItemType m_ActiveShop = eItemType::Skin;
    bool m_IsPossibleElementSelected = false;
};
} // namespace KestruneSDKSlim::Shop
