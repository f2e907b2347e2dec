#pragma once

#include <map>
#include <memory>
#include <string>

namespace Engine
{
struct UiSprite;
}

namespace KestruneSDKSlim::Shop
{
struct ItemData;
struct SkinLook;
} // namespace KestruneSDKSlim::Shop

namespace StillStanding
{
// The pictures of the shop's items, drawn in code: a standing figure in the colours and body of
// the item's look (an item without one in plain greys). The silhouette is the same figure in
// white, for an image to tint. Each picture is drawn once per sprite name and kept.
class SkinIcons
{
public:
    static constexpr int k_Width = 96;
    static constexpr int k_Height = 128;

    std::shared_ptr<const Engine::UiSprite> RewardSprite(const KestruneSDKSlim::Shop::ItemData& i_Item,
                                                         bool i_Silhouette);
    size_t CachedCount() const { return m_Sprites.size(); }

    static std::shared_ptr<const Engine::UiSprite> Draw(const KestruneSDKSlim::Shop::SkinLook& i_Look,
                                                        bool i_Silhouette);

private:
    std::map<std::string, std::shared_ptr<const Engine::UiSprite>> m_Sprites;
};
} // namespace StillStanding
