#pragma once

#include "engine/core/MathTypes.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRenderer.h"

#include <memory>
#include <string>

namespace Engine
{
class GameObject;
class IAdSdk;
class RectTransform;
class SceneManager;
class Text;
enum class ePointerPhase;
} // namespace Engine

namespace StillStanding
{
// What the window draws for the ad network, over the game. While the network shows a full-screen
// ad: an ad screen of our own (promotion art for this game, a count-down, then a close button)
// that covers the game, whose frame stands still behind it, and takes the pointer; a tap on the
// close button closes the ad. While a banner is up and nothing covers the game: a strip across
// the bottom, as tall as the banner rule makes it for the screen.
//
// Its interface lives in a scene manager of its own, so the game's event system and lookups never
// meet it.
class AdOverlay
{
public:
    AdOverlay();
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    // Follows the network's state (none: nothing shows). Once a frame, before Build.
    void Update(Engine::IAdSdk* i_Sdk);
    // This frame's overlay geometry, into o_List (cleared first); drawn after the game's.
    void Build(Engine::UiDrawList& o_List);

    // For the window's pointer interceptor: every press while the ad covers the game is taken;
    // a press and a release both on the close button, once the ad may close, close it.
    bool TakePointer(Engine::ePointerPhase i_Phase, Engine::Vector2 i_At);

    bool IsCoveringGame() const { return m_IsCovering; }
    bool IsBannerShown() const;
    bool IsCloseButtonShown() const;
    // What the count-down says now, e.g. "Close in 3"; empty once the ad may close.
    const std::string& CountDownText() const;
    // The reward line of a reward video; empty for an interstitial.
    const std::string& RewardText() const;
    // The close button's middle, in pointer pixels.
    Engine::Vector2 CloseButtonPosition() const;
    // The strip's height on screen, in pixels.
    float BannerPixelHeight() const;
    // The full-screen ad's art and notices ("Title", "RewardLine", "Doll", "PlayNow", "AdTag",
    // "CountDown", "CloseButton"), for looking at where they lie.
    const Engine::GameObject& AdScreen() const { return *m_AdScreen; }

private:
    // i_Size: the canvas's width and the strip's height, canvas units.
    void LayoutBanner(Engine::Vector2 i_Size);

    std::unique_ptr<Engine::SceneManager> m_Scenes;
    Engine::UiRenderer m_Renderer;
    Engine::IAdSdk* m_Sdk = nullptr;
    Engine::GameObject* m_AdScreen = nullptr;
    Engine::GameObject* m_CountDown = nullptr;
    Engine::Text* m_CountDownText = nullptr;
    Engine::GameObject* m_RewardLine = nullptr;
    Engine::Text* m_RewardText = nullptr;
    Engine::GameObject* m_CloseButton = nullptr;
    Engine::GameObject* m_Banner = nullptr;
    Engine::RectTransform* m_BannerRect = nullptr;
    Engine::RectTransform* m_BannerIcon = nullptr;
    Engine::RectTransform* m_BannerIconFace = nullptr;
    Engine::RectTransform* m_BannerPlay = nullptr;
    Engine::RectTransform* m_BannerTextRect = nullptr;
    Engine::Text* m_BannerText = nullptr;
    Engine::Text* m_BannerPlayText = nullptr;
    std::string m_CountDownShown;
    std::string m_RewardShown;
    Engine::Vector2 m_BannerSize{-1.0f};
    bool m_IsCovering = false;
    bool m_IsClosable = false;
    bool m_PressOnClose = false;
};
} // namespace StillStanding
