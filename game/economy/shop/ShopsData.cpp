/*
 * Looks up catalogues by item type, locks or unlocks their items in bulk, and prepares loaded data
 * for use. NormaliseAndCheck is the one step here that changes the catalogues; the others walk the
 * same map as const. It stops at its first error, so a failed run leaves later catalogues in the
 * map neither normalised nor checked.
 */
#include "game/economy/shop/ShopsData.h"

namespace KestruneSDKSlim::Shop
{
const Shop::ShopData* ShopsData::Find(eItemType i_Type) const
{
    const auto found = ShopData.find(i_Type);
    // The pointer refers to the map's own entry, so it must not outlive that entry.
    return found == ShopData.end() ? nullptr : &found->second;
}

void ShopsData::LockAllItems() const
{
    for (const auto& [type, shop] : ShopData)
        for (const ItemData& item : shop.Items())
            item.LockItem();
}

void ShopsData::UnlockAllItems() const
{
    for (const auto& [type, shop] : ShopData)
        for (const ItemData& item : shop.Items())
            item.UnlockItem();
}

std::optional<ConfigJson::ReadError> ShopsData::NormaliseAndCheck()
{
    for (auto& [type, shop] : ShopData)
    {
        // The map key decides the type.
        shop.SetShopType(type);
        shop.Normalise();

        const std::string shopPath = ConfigJson::FieldPath("ShopData", ItemTypeName(type));
        const std::string itemsPath = ConfigJson::FieldPath(shopPath, "m_Items");
        const std::vector<ItemData>& items = shop.Items();
        for (size_t i = 0; i < items.size(); ++i)
        {
            const ItemData& item = items[i];
            const std::string itemPath = ConfigJson::IndexPath(itemsPath, i);
            // Skins find their model by name, and the stored state is keyed by it.
            if (item.Name.empty())
                return ConfigJson::ReadError{ConfigJson::FieldPath(itemPath, "Name"),
                                             "expected a non-empty name"};
            // Comparing with earlier items only tests each pair once and blames the later
            // duplicate: for names A, B, A the path points at item 2 and the message names item 0.
            for (size_t j = 0; j < i; ++j)
            {
                if (items[j].Name == item.Name)
                    return ConfigJson::ReadError{ConfigJson::FieldPath(itemPath, "Name"),
                                                 "expected a name unique in its catalogue, got \"" +
                                                     item.Name + "\" (also item " + std::to_string(j) + ")"};
            }
            if (shop.ShopTabData().Tab(item.ItemRarity) == nullptr)
                return ConfigJson::ReadError{ConfigJson::FieldPath(itemPath, "ItemRarity"),
                                             "expected a rarity with a tab in " + shopPath +
                                                 ".m_ShopTabData.Tabs, got \"" +
                                                 std::string(ItemRarityName(item.ItemRarity)) + "\""};
            // Only skins are refused without a look; an item of another type passes either way.
            if (type == eItemType::Skin && !item.Look)
                return ConfigJson::ReadError{ConfigJson::FieldPath(itemPath, "Look"),
                                             "missing required field (every skin needs its look, expected " +
                                                 ConfigJson::Codec<SkinLook>::Expected() + ")"};
        }
    }
    return std::nullopt;
}
} // namespace KestruneSDKSlim::Shop
