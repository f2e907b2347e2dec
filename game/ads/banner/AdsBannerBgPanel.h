#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

#include <string>

namespace Engine
{
class Canvas;
class Image;
class RectTransform;
} // namespace Engine

namespace KestruneSDKSlim
{
// A plain strip behind the banner, as tall as the banner, up while the banner is. Other
// interface can ask its height (in its own canvas's units) to keep clear of it, and follow
// StateUpdatedListeners to hear when it changes.
class AdsBannerBgPanel : public Engine::Component
{
public:
    // Raised after the strip is shown, hidden or resized.
    static Engine::EventSink<AdsBannerBgPanel&> StateUpdatedListeners() { return s_StateUpdatedListeners; }

    // Scene-set.
    Engine::Image* BannerBgPanelImage = nullptr;
    // Follow the ads manager's global banner callbacks (shown, hidden) while enabled. Off, nothing
    // calls the two banner operations but their owner.
    bool FollowsBannerEvents = false;

    // Authoring: the image is the first among the children, the rectangle the image's, the ads
    // canvas the nearest canvas above.
    void SetRefs();

    // The banner's placement comes with both, as with the banner callbacks; it is not used.
    void OnBannerShown(const std::string& i_PlacementId);
    void OnBannerHidden(const std::string& i_PlacementId);
    void UpdateBannerBgPanelImage() {}

    // The strip's height in i_MainCanvas units; 0 when a canvas or the rectangle is missing or
    // the panel is not active in the scene.
    float GetHeight(const Engine::Canvas* i_MainCanvas) const;
    float GetHeight() const { return GetHeight(MainCanvas()); }
    float MainHeight() const { return GetHeight(); }

    bool IsBannerShown() const { return m_IsBannerShown; }
    Engine::Vector2 SizeDeltaDummy() const { return m_SizeDeltaDummy; }
    float DPI() const { return m_DPI; }
    int ScreenHeight() const { return m_ScreenHeight; }
    Engine::RectTransform* Rect() const { return m_Rect; }
    Engine::Canvas* AdsCanvas() const { return m_AdsCanvas; }
    void SetRect(Engine::RectTransform* i_Rect) { m_Rect = i_Rect; }
    void SetAdsCanvas(Engine::Canvas* i_Canvas) { m_AdsCanvas = i_Canvas; }

    // The game's main canvas, found on first use: the scene's first canvas drawn through a
    // camera, else its first canvas.
    Engine::Canvas* MainCanvas() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Resize();

    static inline Engine::Event<AdsBannerBgPanel&> s_StateUpdatedListeners;

    Engine::RectTransform* m_Rect = nullptr;
    Engine::Canvas* m_AdsCanvas = nullptr;
    mutable Engine::Handle<Engine::Canvas> m_MainCanvasCache;
    int m_OldWidth = 0;
    int m_Oldheight = 0;
    bool m_IsBannerShown = false;
    Engine::Vector2 m_SizeDeltaDummy{0.0f, 0.0f};
    float m_DPI = 0.0f;
    int m_ScreenHeight = 0;
    Engine::EventToken m_ShownToken;
    Engine::EventToken m_HiddenToken;
};
} // namespace KestruneSDKSlim
