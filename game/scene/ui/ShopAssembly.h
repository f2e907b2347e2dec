#pragma once

namespace Engine
{
class GameObject;
}

namespace StillStanding
{
// The shop screen under the menu registry i_Menus: a card with the coin counter, the close
// button, the rarity tabs, an empty "Preview" element for the character preview, a 3 x 3 grid of
// slots and the row of unlock buttons, over a dimmed area that ends a preview when tapped. Called
// before the registry collects its screens.
void AssembleShop(Engine::GameObject& i_Menus);

// Slots and tabs the assembled shop has, for checking that a catalogue fits it.
inline constexpr int k_ShopSlotCount = 9;
inline constexpr int k_ShopTabCount = 3;
} // namespace StillStanding
