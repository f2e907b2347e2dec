#pragma once

#include <memory>
#include <string>

namespace Engine
{
struct UiSprite;
}

namespace StillStanding
{
// The pictures behind the catalogue's sprite names (an item's ShopSprite or RewardSprite): a small
// standing figure in the item's shirt, trousers, skin and hair colours and body shape, drawn in
// code. Null for a name no item with a look uses. Made once per name and look, then shared.
std::shared_ptr<const Engine::UiSprite> SkinIcon(const std::string& i_SpriteName);
// The same figure in plain white, for an image that tints it (a locked item's silhouette).
std::shared_ptr<const Engine::UiSprite> SkinSilhouette(const std::string& i_SpriteName);
} // namespace StillStanding
