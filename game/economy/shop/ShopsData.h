#pragma once

#include "game/economy/shop/ShopData.h"
#include "game/economy/shop/ShopJsonCodecs.h"
#include "game/economy/shop/eItemType.h"
#include "game/framework/config/ConfigJson.h"

#include <map>
#include <optional>

namespace KestruneSDKSlim::Shop
{
// Every catalogue of the shop, by item type (the file ShopCatalogue.json).
class ShopsData
{
public:
    std::map<eItemType, Shop::ShopData> ShopData;

    // The catalogue of a type, or nullptr when the shop has none.
    const Shop::ShopData* Find(eItemType i_Type) const;

    // Lock or unlock every item of every catalogue; no events.
    void LockAllItems() const;
    void UnlockAllItems() const;

    // Normalises every catalogue (its type from its key), then checks what no single field shows:
    // item names unique within a catalogue, a tab for every rarity in use, a look for every skin.
    // Returns the first problem with its path in the document.
    std::optional<ConfigJson::ReadError> NormaliseAndCheck();

    template <typename V> void Visit(V& i_V) { i_V.Required("ShopData", ShopData); }
};
} // namespace KestruneSDKSlim::Shop
