/*
 * Answers shop queries from the loaded configuration and the stored prefs, and carries out
 * selecting, unlocking and paying for items. Lookups go from a type to its catalogue and give
 * nullptr or an empty list where there is none; the queries of the active catalogue pass
 * m_ActiveShop to the same lookups. Selections and unlocks are written to the store before their
 * events go out, so a listener that queries again reads the new state. Random unlocks look for an
 * eligible slot first, then take the coins or show the video, and only then pick a winner.
 */
#include "game/economy/shop/ShopManager.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/ads/AdsManager.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/MenuManagerBase.h"

#include <algorithm>
#include <memory>

namespace KestruneSDKSlim::Shop
{
namespace
{
// The way to the configuration for everything below; it must be loaded before any query that needs
// a catalogue or a setting.
const ShopParametersEditor& ShopBlock()
{
    const GameConfig* config = GameConfig::Instance();
    KS_CHECK(config != nullptr, "the configuration is loaded before the shop is used");
    return config->Shop;
}

// Walks every item of every catalogue in dictionary and array order and keeps the first with the
// smallest distance; a negative distance does not qualify.
template <typename Distance> const ItemData* ClosestOnTrack(Distance i_Distance)
{
    const ItemData* best = nullptr;
    // Not compared until best is set, so the 0 does not shut out larger distances.
    long long bestDistance = 0;
    for (const auto& [type, shop] : ShopBlock().Shops.ShopData)
    {
        for (const ItemData& item : shop.Items())
        {
            const long long distance = i_Distance(item);
            if (distance < 0)
                continue;
            if (best == nullptr || distance < bestDistance)
            {
                // Points into the configuration's own item, not a copy, so the result stays usable
                // after the walk.
                best = &item;
                bestDistance = distance;
            }
        }
    }
    return best;
}
} // namespace

const ShopsData& ShopManager::ShopData()
{
    return ShopBlock().Shops;
}

std::string ShopManager::SelectionKey(eItemType i_Type)
{
    return std::string(ItemTypeName(i_Type));
}

void ShopManager::SelectItem(const ItemData& i_Item, bool i_IsPossible)
{
    // This has to come before the new index is stored and the flag changes. Once stored, an item
    // of the active catalogue would match itself, and every real selection would close the shop.
    if (!m_IsPossibleElementSelected && ShopBlock().ShopSettings.General.IsCloseShopOnClickingSelectedItem)
    {
        const ItemData* selected = SelectedItem();
        if (selected != nullptr && selected->Name == i_Item.Name)
            CloseShop();
    }
    // The key comes from the item's own type, so an item from a catalogue other than the active
    // one is still stored in the right place.
    if (!i_IsPossible)
        Engine::Prefs::SetInt(SelectionKey(i_Item.ItemType), i_Item.Index);
    // Set before the event, so a listener asking IsPossibleElementSelected() learns which kind of
    // selection it is being shown.
    m_IsPossibleElementSelected = i_IsPossible;
    s_OnSelectItem.Raise(i_Item);
}

void ShopManager::ClickItem(const ItemData& i_Item)
{
    s_OnClickItem.Raise(i_Item);
}

void ShopManager::ResetSelection()
{
    if (!m_IsPossibleElementSelected)
        return;
    // Cleared before the event, so listeners already see that the preview is over. The flag is
    // cleared even when there is no selected item to announce.
    m_IsPossibleElementSelected = false;
    if (const ItemData* selected = SelectedItem())
        s_OnSelectItem.Raise(*selected);
}

void ShopManager::OpenShop(eItemType i_Type)
{
    // Set first, because listeners of the events below may ask for the current catalogue.
    m_ActiveShop = i_Type;
    if (MenuManagerBase* menus = MenuManagerBase::Instance())
        menus->OpenMenuScreen(k_ShopScreenName);
    s_OnShopOpen.Raise(i_Type);
    // Announces the stored selection after the opening, so views that have just appeared start
    // from it. A type without a catalogue raises only the opening event.
    if (const ItemData* selected = GetSelectedItem(i_Type))
        s_OnSelectItem.Raise(*selected);
}

void ShopManager::CloseShop(eItemType i_Type)
{
    // The closed catalogue stays the active one afterwards, so the current queries still answer
    // for it.
    m_ActiveShop = i_Type;
    CloseShop();
    s_OnShopClose.Raise(i_Type);
}

void ShopManager::CloseShop()
{
    if (MenuManagerBase* menus = MenuManagerBase::Instance())
        menus->CloseMenuScreen(k_ShopScreenName);
}

const std::vector<eItemRarity>& ShopManager::GetCurrentUsedRarity() const
{
    return GetUsedRarity(m_ActiveShop);
}

const std::vector<ItemData>& ShopManager::GetCurrentItems() const
{
    return GetItems(m_ActiveShop);
}

// Sorts a copy, as the group itself belongs to the configuration. Pointers to the returned items
// die with the list and must not be kept as catalogue entries.
std::vector<ItemData> ShopManager::GetCurrentItemsByRarity(eItemRarity i_Rarity) const
{
    std::vector<ItemData> items = GetItemsByRarity(m_ActiveShop, i_Rarity);
    std::stable_sort(items.begin(), items.end(),
                     [](const ItemData& i_A, const ItemData& i_B) { return i_A.Order < i_B.Order; });
    return items;
}

const ItemData* ShopManager::SelectedItem() const
{
    return GetSelectedItem(m_ActiveShop);
}

const Shop::ShopData* ShopManager::GetShopData(eItemType i_Type)
{
    return ShopData().Find(i_Type);
}

bool ShopManager::IsShopItemExist(eItemType i_Type)
{
    return GetShopData(i_Type) != nullptr;
}

const std::vector<eItemRarity>& ShopManager::GetUsedRarity(eItemType i_Type)
{
    // Static, so that a reference to it can be returned when the type has no catalogue.
    static const std::vector<eItemRarity> s_None;
    const Shop::ShopData* shop = GetShopData(i_Type);
    return shop != nullptr ? shop->UsedRarity() : s_None;
}

const std::vector<ItemData>& ShopManager::GetItems(eItemType i_Type)
{
    static const std::vector<ItemData> s_None;
    const Shop::ShopData* shop = GetShopData(i_Type);
    return shop != nullptr ? shop->Items() : s_None;
}

const std::vector<ItemData>& ShopManager::GetItemsByRarity(eItemType i_Type, eItemRarity i_Rarity)
{
    static const std::vector<ItemData> s_None;
    const Shop::ShopData* shop = GetShopData(i_Type);
    return shop != nullptr ? shop->GetItemsByRarity(i_Rarity) : s_None;
}

const ItemData* ShopManager::GetSelectedItem(eItemType i_ItemType)
{
    const std::vector<ItemData>& items = GetItems(i_ItemType);
    if (items.empty())
        return nullptr;
    const std::string key = SelectionKey(i_ItemType);
    const int index = Engine::Prefs::GetInt(key, 0);
    // Valid indices run from 0 to size - 1: with 5 items, both -1 and 5 fall back to the default.
    if (index < 0 || static_cast<size_t>(index) >= items.size())
    {
        // Stored by an older catalogue with more items: wear the default rather than fail.
        Engine::Debug::LogWarning("shop: stored selection \"{}\" = {} is not an item of the {} catalogue ({} "
                                  "items); using the default item",
                                  key, index, ItemTypeName(i_ItemType), items.size());
        // The stored index is left as it is, so the warning comes back on each query until a new
        // selection is stored.
        return &items.front();
    }
    return &items[static_cast<size_t>(index)];
}

std::vector<std::string> ShopManager::GetItemNames(eItemType i_Type)
{
    std::vector<std::string> names;
    for (const ItemData& item : GetItems(i_Type))
        names.push_back(item.Name);
    return names;
}

void ShopManager::LockAllItems(eItemType i_Type)
{
    for (const ItemData& item : GetItems(i_Type))
        item.LockItem();
}

void ShopManager::UnlockAllItems(eItemType i_Type)
{
    for (const ItemData& item : GetItems(i_Type))
        item.UnlockItem();
}

int ShopManager::CoinsAmount()
{
    return Collectable::CollectableStorage::CoinsAmount();
}

void ShopManager::SetCoinsAmount(int i_Amount)
{
    Collectable::CollectableStorage::SetCoinsAmount(i_Amount);
}

// The unlock is stored before the event, so listeners find the item unlocked. Selecting it then
// ends any preview and raises the selection event as well.
void ShopManager::UnlockItem(const ItemData& i_Item)
{
    i_Item.UnlockItem();
    s_OnUnlockItem.Raise(i_Item);
    SelectItem(i_Item, false);
}

int ShopManager::CurrentLevelNumber()
{
    const StorageManager* storage = StorageManager::Instance();
    KS_CHECK(storage != nullptr, "the storage manager is up before the shop asks for the level");
    return storage->CurrentLevel();
}

bool ShopManager::IsLevelReached(const ItemData& i_Item)
{
    return CurrentLevelNumber() >= i_Item.RequiredLevel;
}

// Strictly above, unlike IsLevelReached(): an item with RequiredLevel 5 is reached at level 5 but
// tappable only from level 6.
bool ShopManager::IsTappable(const ItemData& i_Item)
{
    return CurrentLevelNumber() > i_Item.RequiredLevel;
}

bool ShopManager::IsRandomUnlockEligible(const ItemData& i_Item)
{
    return i_Item.UnlockMethod == eItemUnlockMethod::Random && IsLevelReached(i_Item) && !i_Item.IsUnlocked();
}

const UniqueTabData* ShopManager::GetTab(eItemType i_Type, eItemRarity i_Rarity)
{
    const Shop::ShopData* shop = GetShopData(i_Type);
    return shop != nullptr ? shop->ShopTabData().Tab(i_Rarity) : nullptr;
}

bool ShopManager::IsRandomUnlockAffordable(eItemType i_Type)
{
    const int coins = CoinsAmount();
    for (const eItemRarity rarity : GetUsedRarity(i_Type))
    {
        const std::vector<ItemData>& items = GetItemsByRarity(i_Type, rarity);
        // One eligible item per rarity is enough, since the price belongs to the tab and not to
        // the item. With 300 coins, a Rare tab at 250 counts only if a Rare item is eligible; a
        // Common tab at 500 does not.
        const auto first = std::find_if(items.begin(), items.end(), &ShopManager::IsRandomUnlockEligible);
        const UniqueTabData* tab = GetTab(i_Type, rarity);
        if (first != items.end() && tab != nullptr && coins >= tab->RandomSkinCost)
            return true;
    }
    return false;
}

// Each step shuffles all slot numbers afresh and takes the first that is eligible and differs from
// the step before. A shuffle of 9 slots draws 8 numbers, so changing how often the source is asked
// changes the winner for a given seed.
std::vector<int> ShopManager::BuildUnlockSequence(const std::vector<const ItemData*>& i_Slots, Engine::Random& i_Random)
{
    const int length = ShopBlock().ShopSettings.RandomUnlock.SequenceLength;
    std::vector<int> order(i_Slots.size());
    std::vector<int> sequence;
    // Matches no slot, so the first step may take any eligible one.
    int previous = -1;
    for (int step = 0; step < length; ++step)
    {
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        // Fisher-Yates on the seeded source, so a run's seed decides the winner.
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[static_cast<size_t>(i_Random.Range(0, static_cast<int>(i)))]);
        const auto next = std::find_if(order.begin(), order.end(),
                                       [&](int i_Slot)
                                       {
                                           const ItemData* item = i_Slots[static_cast<size_t>(i_Slot)];
                                           return i_Slot != previous && item != nullptr && IsRandomUnlockEligible(*item);
                                       });
        // Ends early when only the previous slot is eligible. If slot 4 is the only one, the
        // sequence is just 4; if slots 1 and 4 are, they alternate up to the full length.
        if (next == order.end())
            break;
        sequence.push_back(*next);
        previous = *next;
    }
    return sequence;
}

// The winner is stored at once, so the unlock survives whatever stops the reveal.
ShopManager::RandomUnlock ShopManager::PickRandomUnlock(const std::vector<const ItemData*>& i_Slots,
                                                        Engine::Random& i_Random)
{
    RandomUnlock unlock;
    unlock.Sequence = BuildUnlockSequence(i_Slots, i_Random);
    if (unlock.Sequence.empty())
        return unlock;
    // The last step wins: 2, 0, 5 gives the item in slot 5. It needs no null test, because only
    // slots holding an eligible item enter the sequence.
    unlock.Winner = i_Slots[static_cast<size_t>(unlock.Sequence.back())];
    unlock.Winner->UnlockItem();
    return unlock;
}

namespace
{
// Applies the same test as BuildUnlockSequence(), so a request that could win nothing is turned
// down before it costs coins or a video.
bool HasEligibleSlot(const std::vector<const ItemData*>& i_Slots)
{
    return std::any_of(i_Slots.begin(), i_Slots.end(), [](const ItemData* i_Item)
                       { return i_Item != nullptr && ShopManager::IsRandomUnlockEligible(*i_Item); });
}
} // namespace

ShopManager::RandomUnlock ShopManager::RandomUnlockWithCoins(eItemRarity i_Rarity,
                                                             const std::vector<const ItemData*>& i_Slots,
                                                             Engine::Random& i_Random)
{
    const UniqueTabData* tab = GetTab(m_ActiveShop, i_Rarity);
    // Both refusals come before AddCoins(), so a rarity without a tab takes no coins either.
    if (tab == nullptr || !HasEligibleSlot(i_Slots))
        return {};
    const int cost = tab->RandomSkinCost;
    // The balance is checked first: too few coins take nothing.
    if (CoinsAmount() < cost || !Collectable::CollectableStorage::AddCoins(-cost))
        return {};
    return PickRandomUnlock(i_Slots, i_Random);
}

eRewardVideoCallResult ShopManager::RandomUnlockWithVideo(const std::vector<const ItemData*>& i_Slots,
                                                          Engine::Random& i_Random, RandomUnlockAction i_OnUnlocked)
{
    // No video is shown in this case, and i_OnUnlocked does not run.
    if (!HasEligibleSlot(i_Slots))
        return eRewardVideoCallResult::RewardVideoIsNotAvailable;
    // The slots are the shop screen's, alive while it shows; the source is the run's.
    return ShowVideoOnce(
        k_UnlockVideoPlacement,
        [i_Slots, &i_Random, onUnlocked = std::move(i_OnUnlocked)]
        {
            // Eligibility is tested again when the video ends. If no slot qualifies any more, the
            // callback still runs, with an empty sequence and a null Winner.
            const RandomUnlock unlock = PickRandomUnlock(i_Slots, i_Random);
            if (onUnlocked)
                onUnlocked(unlock);
        },
        {});
}

bool ShopManager::CountWatchedAd(const ItemData& i_Item)
{
    // The video is counted here even when the item stays locked. With 3 videos required and none
    // watched, the first two calls return false and the third unlocks.
    if (!i_Item.OnAdWatched())
        return false;
    UnlockItem(i_Item);
    return true;
}

eRewardVideoCallResult ShopManager::WatchAdForItem(const ItemData& i_Item, ItemVideoAction i_OnClosed)
{
    // Shared because either of the two callbacks may have to call it. i_Item is captured by
    // reference, so it must outlive the video: pass a catalogue entry, not a temporary copy.
    auto closed = std::make_shared<ItemVideoAction>(std::move(i_OnClosed));
    return ShowVideoOnce(
        k_UnlockVideoPlacement,
        [&i_Item, closed]
        {
            bool unlocked = false;
            // The shop is looked up when the video ends, not held from the start. If it is gone by
            // then, the video is not counted and the caller is told watched but not unlocked.
            if (ShopManager* shop = ShopManager::Instance())
                unlocked = shop->CountWatchedAd(i_Item);
            if (*closed)
                (*closed)(true, unlocked);
        },
        [closed]
        {
            if (*closed)
                (*closed)(false, false);
        });
}

eRewardVideoCallResult ShopManager::ClaimItemWithVideo(const ItemData& i_Item, ItemVideoAction i_OnClosed)
{
    auto closed = std::make_shared<ItemVideoAction>(std::move(i_OnClosed));
    return ShowVideoOnce(
        k_ClaimItemVideoPlacement,
        [&i_Item, closed]
        {
            // Stored before anything shows it, even if the shop went away meanwhile.
            i_Item.UnlockItem();
            // Repeats the store made above and adds what needs the shop: the unlock event and the
            // selection.
            if (ShopManager* shop = ShopManager::Instance())
                shop->UnlockItem(i_Item);
            if (*closed)
                (*closed)(true, true);
        },
        [closed]
        {
            if (*closed)
                (*closed)(false, false);
        });
}

eRewardVideoCallResult ShopManager::ShowVideoOnce(const char* i_Placement, std::function<void()> i_OnWatched,
                                                  std::function<void()> i_OnNotWatched)
{
    AdsManager* ads = AdsManager::FindInstance();
    // Neither callback runs here, so the caller has to act on the returned result.
    if (ads == nullptr)
        return eRewardVideoCallResult::AdsMediationNotInitialized;
    // One answer per request: a second callback, of either kind, is ignored.
    auto answered = std::make_shared<bool>(false);
    return ads->ShowRewardVideo(
        [answered, onWatched = std::move(i_OnWatched)]
        {
            if (*answered)
                return;
            *answered = true;
            // The flag is already set, so another callback arriving while this action runs is
            // ignored too.
            if (onWatched)
                onWatched();
        },
        [answered, onNotWatched = std::move(i_OnNotWatched)]
        {
            if (*answered)
                return;
            *answered = true;
            if (onNotWatched)
                onNotWatched();
        },
        i_Placement);
}

const ItemData* ShopManager::GetItemToFill(int i_LevelNumber)
{
    // For level 4 and required levels 2, 5 and 8 the distances are -2, 1 and 4, so the item at 5
    // is chosen. The wider type keeps the subtraction from overflowing.
    return ClosestOnTrack([i_LevelNumber](const ItemData& i_Item)
                          { return static_cast<long long>(i_Item.RequiredLevel) - i_LevelNumber; });
}

// Taking off 1 more turns an equal level into -1 and rules it out. For level 5 and required levels
// 2, 5 and 8 the distances are 2, -1 and -4, so the item at 2 is chosen.
const ItemData* ShopManager::GetPreviousItemToFill(int i_LevelNumber)
{
    // Strictly below: a distance of 0 does not qualify.
    return ClosestOnTrack([i_LevelNumber](const ItemData& i_Item)
                          { return static_cast<long long>(i_LevelNumber) - i_Item.RequiredLevel - 1; });
}

const ItemData* ShopManager::GetCurrentItemToFill()
{
    // At current level 6 this asks about level 5, so an item with RequiredLevel 5 is still the one
    // being filled.
    return GetItemToFill(CurrentLevelNumber() - 1);
}

const ItemData* ShopManager::GetPreviousItemToFill()
{
    return GetPreviousItemToFill(CurrentLevelNumber() - 1);
}

float ShopManager::FillProgress(int i_CurrentLevel, const ItemData& i_Current, const ItemData* i_Previous)
{
    // Without an item behind it the track starts at level 0.
    const int previous = i_Previous != nullptr ? i_Previous->RequiredLevel : 0;
    const int span = i_Current.RequiredLevel - previous;
    // Avoids dividing by zero, for instance for an item at level 0 with nothing behind it, and
    // shows the bar full.
    if (span <= 0)
        return 1.0f;
    // The level just completed is measured from the previous item: with items at 3 and 8 and a
    // current level of 6, it is (6 - 1 - 3) / 5 = 0.4.
    const float progress = static_cast<float>(i_CurrentLevel - 1 - previous) / static_cast<float>(span);
    // Levels outside the stretch between the two items stop at an empty or a full bar.
    return std::clamp(progress, 0.0f, 1.0f);
}

Engine::Color ShopManager::GetItemRarityColorEditor(eItemRarity i_Rarity)
{
    return ShopBlock().ShopEditorSettings.RarityColor(i_Rarity);
}

Engine::Color ShopManager::GetUnlockMethodColorEditor(eItemUnlockMethod i_Method)
{
    return ShopBlock().ShopEditorSettings.UnlockMethodColor(i_Method);
}
} // namespace KestruneSDKSlim::Shop
