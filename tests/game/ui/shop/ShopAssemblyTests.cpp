/*
 * Checks the assembled shop screen and the pictures made for its skins. The first test walks from
 * the screen to its slots, tabs and buttons, looking for references that were left null, then
 * compares the shipped catalogue with the number of tabs and slots available. The second reads the
 * raw pixels of a skin's icon and silhouette and compares them with the colours in the item's
 * data. Both need the world built first, because the managers they query come from the running
 * scene.
 */
#include "game/ui/UiWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprite.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/economy/shop/ShopManager.h"
#include "game/scene/ui/ShopAssembly.h"
#include "game/scene/ui/SkinIcons.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/shop/Screen_Shop.h"
#include "game/ui/shop/ShopButtonsController.h"
#include "game/ui/shop/ShopItem.h"
#include "game/ui/shop/ShopTab.h"
#include "game/ui/shop/ShopTabController.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace KestruneSDKSlim;
using Shop::ShopManager;

// Every reference the shop's components find by name exists, and the shipped catalogue fits.
TEST(ShopAssembly, EveryNamedReferenceIsFoundAndTheCatalogueFits)
{
    UiWorld w;
    auto* screen = MenuManagerBase::Instance()->GetMenuScreen<Screen_Shop>();
    ASSERT_NE(screen, nullptr) << "registered under its class name";
    EXPECT_NE(screen->AlphaGroup(), nullptr);
    EXPECT_NE(screen->CloseButton(), nullptr);
    // The exact count is asserted before the loop, which would otherwise pass on a screen with too
    // few slots or none.
    ASSERT_EQ(screen->ShopItems().size(), static_cast<size_t>(StillStanding::k_ShopSlotCount));
    for (const ShopItem* slot : screen->ShopItems())
    {
        const std::string& name = slot->GetGameObject().Name();
        // Casting to a plain pointer lets parts of different types share one list. A failure names
        // the slot, while the null part has to be found by hand.
        for (const void* part :
             {static_cast<const void*>(slot->BackgroundPanelImage()), static_cast<const void*>(slot->FrameSelectedImage()),
              static_cast<const void*>(slot->FramePossibleSelectedImage()),
              static_cast<const void*>(slot->SilhouetteImage()), static_cast<const void*>(slot->OpenedImage()),
              static_cast<const void*>(slot->RequiredLevelText()), static_cast<const void*>(slot->WatchedAdsText()),
              static_cast<const void*>(slot->AdsRoot()), static_cast<const void*>(slot->MoneyRoot()),
              static_cast<const void*>(slot->RequiredLevelRoot()), static_cast<const void*>(slot->Button()),
              static_cast<const void*>(slot->ClosedImageQuestionMark()),
              static_cast<const void*>(slot->ClosedImageSilhouette())})
            EXPECT_NE(part, nullptr) << name;
    }

    const auto* tabs = screen->GetGameObject().GetComponentInChildren<ShopTabController>(true);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->AllTabs().size(), static_cast<size_t>(StillStanding::k_ShopTabCount));
    for (const ShopTab* tab : tabs->AllTabs())
    {
        EXPECT_NE(tab->TabButton(), nullptr);
        EXPECT_NE(tab->TabText(), nullptr);
        EXPECT_NE(tab->TabPanel(), nullptr);
        // The dot is searched for by the constant that ShopTab exposes, so a renamed object in the
        // assembled scene is caught here.
        EXPECT_NE(tab->GetGameObject().FindDescendant(ShopTab::k_NotificationName), nullptr);
    }

    const auto* buttons = screen->GetGameObject().GetComponentInChildren<ShopButtonsController>(true);
    ASSERT_NE(buttons, nullptr);
    EXPECT_NE(buttons->RVCashButton(), nullptr);
    EXPECT_NE(buttons->RVUnlockRandomButton(), nullptr);
    EXPECT_NE(buttons->UnlockCashRandomButton(), nullptr);
    EXPECT_NE(buttons->RVUnlockButton(), nullptr);
    EXPECT_NE(buttons->LoseFocusButton(), nullptr);
    // Asserted, not expected, because the next line reads through this pointer.
    ASSERT_NE(buttons->CoinSender(), nullptr);
    EXPECT_NE(buttons->CoinSender()->m_CollectableText, nullptr);
    EXPECT_NE(screen->GetGameObject().FindDescendant(ShopButtonsController::k_RandomSkinCostTextName), nullptr);

    const Engine::GameObject* preview = screen->GetGameObject().FindDescendant("Preview");
    ASSERT_NE(preview, nullptr);
    const Engine::Vector2 size = preview->GetComponent<Engine::RectTransform>()->SizeDelta;
    // These are lower bounds: a larger preview passes, a smaller one fails.
    EXPECT_GE(size.x, 500.0f);
    EXPECT_GE(size.y, 580.0f);

    // Runs over every item type in the data, so a newly added type is held to the same limits
    // without a change here.
    for (const auto& [type, shop] : ShopManager::ShopData().ShopData)
    {
        EXPECT_LE(shop.UsedRarity().size(), tabs->AllTabs().size()) << "every rarity gets a tab";
        // A tab shows one rarity, so the largest rarity decides how many slots are needed. Adding
        // items beyond that count to a rarity fails here.
        for (const Shop::eItemRarity rarity : shop.UsedRarity())
            EXPECT_LE(shop.GetItemsByRarity(rarity).size(), screen->ShopItems().size())
                << "every item of a tab gets a slot: " << Shop::ItemRarityName(rarity);
    }
}

// Each shipped skin's picture wears its own colours; its silhouette is the same shape in white.
TEST(SkinIcons, APictureWearsItsItemsColoursAndTheSilhouetteItsShape)
{
    UiWorld w;
    // Checked access, so a catalogue too short for this index throws instead of reading past its
    // end.
    const Shop::ItemData& item = ShopManager::GetItems(Shop::eItemType::Skin).at(1);
    ASSERT_TRUE(item.Look);
    const auto icon = StillStanding::SkinIcon(item.ShopSprite);
    const auto silhouette = StillStanding::SkinSilhouette(item.ShopSprite);
    ASSERT_TRUE(icon && icon->Texture);
    ASSERT_TRUE(silhouette && silhouette->Texture);
    // Compares the two results as pointers: a second request for the same name must return the
    // same object, not an equal copy.
    EXPECT_EQ(StillStanding::SkinIcon(item.ShopSprite), icon) << "made once";
    EXPECT_EQ(StillStanding::SkinIcon(item.RewardSprite)->Texture->Width, icon->Texture->Width);
    EXPECT_EQ(StillStanding::SkinIcon("no such picture"), nullptr);
    EXPECT_EQ(StillStanding::SkinIcon(""), nullptr);

    const Engine::UiTexture& texture = *icon->Texture;
    const Engine::UiTexture& shape = *silhouette->Texture;
    // The loop at the end indexes both pixel arrays with one counter, so their sizes must agree
    // before it runs.
    ASSERT_EQ(texture.Rgba.size(), shape.Rgba.size());
    // Looks for one fully opaque texel whose red, green and blue are each less than 2 away from
    // the colour scaled to 0-255. A channel of 0.5 becomes 127.5, so bytes 126 to 129 match and
    // 125 does not. The tolerance absorbs rounding to whole bytes. Pixels are four bytes each,
    // hence the step of 4.
    const auto texelNear = [&](Engine::Color i_Color)
    {
        for (size_t i = 0; i < texture.Rgba.size(); i += 4)
            if (texture.Rgba[i + 3] == 255 && std::abs(texture.Rgba[i] - i_Color.r * 255.0f) < 2.0f &&
                std::abs(texture.Rgba[i + 1] - i_Color.g * 255.0f) < 2.0f &&
                std::abs(texture.Rgba[i + 2] - i_Color.b * 255.0f) < 2.0f)
                return true;
        return false;
    };
    // Each colour has to occur somewhere in the picture; where it occurs is not tested.
    EXPECT_TRUE(texelNear(item.Look->ShirtColor));
    EXPECT_TRUE(texelNear(item.Look->TrousersColor));
    EXPECT_TRUE(texelNear(item.Look->SkinColor));
    EXPECT_TRUE(texelNear(item.Look->HairColor));
    for (size_t i = 0; i < shape.Rgba.size(); i += 4)
    {
        // Alpha must agree at every texel, including the transparent and half-covered ones, for
        // the outlines to be the same.
        ASSERT_EQ(shape.Rgba[i + 3], texture.Rgba[i + 3]) << "same outline";
        // A fully transparent texel shows no colour, so its colour bytes are left out of the
        // comparison.
        if (shape.Rgba[i + 3] > 0)
        {
            ASSERT_EQ(shape.Rgba[i], 255);
        }
    }
    // Two skins of different looks are told apart.
    const auto other = StillStanding::SkinIcon(ShopManager::GetItems(Shop::eItemType::Skin).at(2).ShopSprite);
    ASSERT_TRUE(other);
    // Compares the complete pixel data; one differing byte is enough to tell the two skins apart.
    EXPECT_NE(other->Texture->Rgba, texture.Rgba);
}
