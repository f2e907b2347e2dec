#pragma once

#include "game/economy/shop/ShopEditorSettings.h"
#include "game/economy/shop/ShopSettings.h"
#include "game/economy/shop/ShopsData.h"

namespace KestruneSDKSlim
{
// The shop block. The catalogues are an asset of their own (ShopCatalogue.json): the loader reads
// them into Shops, so the block in GameConfig.json holds only the screen and authoring settings.
struct ShopParametersEditor
{
    Shop::ShopsData Shops;
    Shop::ShopSettings ShopSettings;
    Shop::ShopEditorSettings ShopEditorSettings;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("ShopSettings", ShopSettings);
        i_V.Optional("ShopEditorSettings", ShopEditorSettings);
    }
};
} // namespace KestruneSDKSlim
