#pragma once

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class Image;
class Text;
struct UiSprite;
} // namespace Engine

namespace KestruneSDKSlim
{
class ExtendedButton;

namespace Shop
{
struct ItemData;
}

// One slot of the shop grid: the item's picture or its closed look, the frames of the stored and of
// a possible selection, the reward-video badge and the level label. Taps select the item (or
// preview it); while clicks are disabled a tap only punches.
//
// The slot shows a catalogue entry, alive for the whole run, or nothing (hidden).
class ShopItem : public Engine::Component
{
public:
    enum class eState
    {
        None = 0,
        Unlocked = 1,
        Locked = 2,
        Ads = 3,
        Money = 4,
    };

    static constexpr const char* k_BackgroundPanelImageName = "Background Panel Image";
    static constexpr const char* k_FrameSelectedImageName = "Frame Selected Image";
    static constexpr const char* k_FramePossibleSelectedImageName = "Frame Possible Selected Image";
    static constexpr const char* k_SilhouetteImageName = "Silhouette Image";
    static constexpr const char* k_RVButtonImageName = "RV Button Image";
    static constexpr const char* k_RequiredLevelTextName = "Required Level Text";
    static constexpr const char* k_WatchedAdsTextName = "Watched Ads Text";
    static constexpr const char* k_MoneyRootName = "Money Root";
    static constexpr const char* k_RequiredLevelRootName = "Required Level Root";
    static constexpr const char* k_ButtonName = "Button";
    static constexpr const char* k_OpenedImageName = "Opened Image";
    static constexpr const char* k_ClosedImageQuestionMarkName = "Closed Image Question Mark";
    static constexpr const char* k_ClosedImageSilhouetteName = "Closed Image Silhouette";

    using SpriteLookupFunction = std::function<std::shared_ptr<const Engine::UiSprite>(const std::string&)>;

    // Scene-set: the pictures behind image names (an item's ShopSprite, a tab's badge). A name the
    // lookup does not know gives none; the badge then keeps its authored picture.
    SpriteLookupFunction SpriteLookup;
    // The same shapes in plain white, for the silhouette's tint.
    SpriteLookupFunction SilhouetteLookup;

    // Finds the children by name; a missing one skips what it shows.
    void SetRefs();

    // Shows i_Item (nullptr empties and hides the slot); i_ShopItemIndex staggers the appearance.
    void Initialize(const Shop::ItemData* i_Item, int i_ShopItemIndex);
    void UpdateState();
    void Select(bool i_ForcePossibleSelect, bool i_IsAnim);
    void Deselect();
    void EnableClick() { m_isClickDisabled = false; }
    void DisableClick() { m_isClickDisabled = true; }
    Engine::TweenHandle PunchScale(float i_FromScale, float i_ScalePower, float i_ScaleDuration, int i_Vibration,
                                   float i_Elasticity, float i_Delay);
    // What a finger on the slot does.
    void OnTap();

    const Shop::ItemData* Item() const { return m_Item; }
    eState State() const { return m_State; }
    bool IsClickDisabled() const { return m_isClickDisabled; }
    bool IsAppearing() const { return m_IsAppearing; }
    ExtendedButton* Button() const { return m_Button; }

    Engine::Image* BackgroundPanelImage() const { return m_BackgroundPanelImage; }
    Engine::Image* FrameSelectedImage() const { return m_FrameSelectedImage; }
    Engine::Image* FramePossibleSelectedImage() const { return m_FramePossibleSelectedImage; }
    Engine::Image* SilhouetteImage() const { return m_SilhouetteImage; }
    Engine::Image* OpenedImage() const { return m_OpenedImage; }
    Engine::Text* RequiredLevelText() const { return m_RequiredLevelText; }
    Engine::Text* WatchedAdsText() const { return m_WatchedAdsText; }
    Engine::GameObject* AdsRoot() const { return m_AdsRoot; }
    Engine::GameObject* MoneyRoot() const { return m_MoneyRoot; }
    Engine::GameObject* RequiredLevelRoot() const { return m_RequiredLevelRoot; }
    Engine::GameObject* ClosedImageQuestionMark() const { return m_ClosedImageQuestionMark; }
    Engine::GameObject* ClosedImageSilhouette() const { return m_ClosedImageSilhouette; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetState(eState i_State);
    void Appear(int i_ShopItemIndex);
    // The look shows the item locked; a slot's look changes only when it is refreshed, so a random
    // unlock's winner, stored at once, still highlights as locked while the sequence runs.
    bool IsShownLocked() const { return m_State != eState::Unlocked; }

    Engine::Image* m_BackgroundPanelImage = nullptr;
    Engine::Image* m_FrameSelectedImage = nullptr;
    Engine::Image* m_FramePossibleSelectedImage = nullptr;
    Engine::Image* m_SilhouetteImage = nullptr;
    Engine::Image* m_RVButtonImage = nullptr;
    Engine::Text* m_RequiredLevelText = nullptr;
    Engine::Text* m_WatchedAdsText = nullptr;
    Engine::GameObject* m_AdsRoot = nullptr;
    Engine::GameObject* m_MoneyRoot = nullptr;
    Engine::GameObject* m_RequiredLevelRoot = nullptr;
    ExtendedButton* m_Button = nullptr;
    Engine::Image* m_OpenedImage = nullptr;
    Engine::GameObject* m_ClosedImageQuestionMark = nullptr;
    Engine::GameObject* m_ClosedImageSilhouette = nullptr;
    const Shop::ItemData* m_Item = nullptr;
    bool m_isClickDisabled = false;
    bool m_IsAppearing = false;
    eState m_State = eState::None;
    bool m_HasRefs = false;
};
} // namespace KestruneSDKSlim
