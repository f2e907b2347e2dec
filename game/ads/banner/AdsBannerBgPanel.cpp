/*
 * Shows and hides a strip behind the banner and keeps its height equal to the banner's. Banner
 * callbacks, or an owner calling the same two methods, set the shown flag, switch the image and
 * notify the state listeners; showing also resizes the strip first. Each frame compares the screen
 * size with the last one seen and repeats the shown step after a change. Heights are set in the
 * ads canvas's units and converted to the main canvas's on request.
 */
#include "game/ads/banner/AdsBannerBgPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManagerBase.h"
#include "game/ads/BannerSize.h"
#include "game/ads/banner/BannerScreenDpi.h"

#include <vector>

namespace KestruneSDKSlim
{
void AdsBannerBgPanel::SetRefs()
{
    BannerBgPanelImage = GetGameObject().GetComponentInChildren<Engine::Image>(true);
    m_Rect = BannerBgPanelImage ? BannerBgPanelImage->GetRectTransform() : nullptr;
    m_AdsCanvas = nullptr;
    // The search starts at the panel's own object and climbs, so the nearest canvas wins.
    for (const Engine::GameObject* object = &GetGameObject(); object && !m_AdsCanvas;
         object = object->Parent())
        m_AdsCanvas = object->GetComponent<Engine::Canvas>();
}

void AdsBannerBgPanel::Awake()
{
    // The strip starts hidden until a banner is reported.
    if (BannerBgPanelImage)
        BannerBgPanelImage->SetEnabled(false);
}

void AdsBannerBgPanel::OnEnable()
{
    if (!FollowsBannerEvents)
        return;
    // The ads manager copies these listeners into each banner's own record, which may outlive
    // the panel: the handle keeps a late callback from reaching a destroyed panel.
    const Engine::Handle<AdsBannerBgPanel> self(this);
    m_ShownToken = AdsManagerBase::BannerEventsGlobal.ShownEvent.Add(
        [self](const std::string& i_PlacementId)
        {
            if (AdsBannerBgPanel* panel = self.Get())
                panel->OnBannerShown(i_PlacementId);
        });
    m_HiddenToken = AdsManagerBase::BannerEventsGlobal.HiddenEvent.Add(
        [self](const std::string& i_PlacementId)
        {
            if (AdsBannerBgPanel* panel = self.Get())
                panel->OnBannerHidden(i_PlacementId);
        });
}

void AdsBannerBgPanel::OnDisable()
{
    // Only the global record loses these listeners; banner records that already copied them keep
    // their own.
    AdsManagerBase::BannerEventsGlobal.ShownEvent.Remove(m_ShownToken);
    AdsManagerBase::BannerEventsGlobal.HiddenEvent.Remove(m_HiddenToken);
}

void AdsBannerBgPanel::OnBannerShown(const std::string&)
{
    m_IsBannerShown = true;
    if (BannerBgPanelImage)
        BannerBgPanelImage->SetEnabled(true);
    // Sized before the raise, so that listeners asking for the height get the new one.
    Resize();
    s_StateUpdatedListeners.Raise(*this);
}

void AdsBannerBgPanel::OnBannerHidden(const std::string&)
{
    m_IsBannerShown = false;
    if (BannerBgPanelImage)
        BannerBgPanelImage->SetEnabled(false);
    s_StateUpdatedListeners.Raise(*this);
}

void AdsBannerBgPanel::Resize()
{
    if (!m_Rect)
        return;
    m_DPI = BannerScreenDpi();
    m_ScreenHeight = Engine::Screen::Height();
    const float pixels = static_cast<float>(BannerHeightPixels(m_ScreenHeight, m_DPI));
    // The strip covers the banner's pixels whatever the ads canvas's scale.
    const float scale = m_AdsCanvas ? m_AdsCanvas->ScaleFactor() : 1.0f;
    // A 100-pixel banner on a canvas scaled by 2 needs 50 units.
    m_Rect->SizeDelta.y = pixels / scale;
    m_SizeDeltaDummy = m_Rect->SizeDelta;
}

void AdsBannerBgPanel::Update()
{
    // The main camera renders the screen's view, so its pixel size is the screen's.
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    // The remembered size starts at 0 by 0, so the first frame on a real screen counts as a
    // change.
    if (width == m_OldWidth && height == m_Oldheight)
        return;
    m_OldWidth = width;
    m_Oldheight = height;
    // Goes through the shown step rather than a bare resize, so that listeners hear of the new
    // height too.
    if (m_IsBannerShown)
        OnBannerShown("None");
}

float AdsBannerBgPanel::GetHeight(const Engine::Canvas* i_MainCanvas) const
{
    // The shown flag is not consulted: a hidden strip on an active object still reports its
    // height.
    if (!i_MainCanvas || !m_AdsCanvas || !m_Rect || !GetGameObject().ActiveInHierarchy())
        return 0.0f;
    const float adsHeight = m_AdsCanvas->Size().y;
    if (adsHeight <= 0.0f)
        return 0.0f;
    // Both canvases span the same screen, so their heights give the ratio: 50 units on a 1000-unit
    // ads canvas are 100 on a 2000-unit main canvas.
    return m_Rect->Rect().Size.y * (i_MainCanvas->Size().y / adsHeight);
}

Engine::Canvas* AdsBannerBgPanel::MainCanvas() const
{
    // The handle yields null once the canvas is destroyed, which leads to a fresh search.
    if (Engine::Canvas* cached = m_MainCanvasCache.Get())
        return cached;
    std::vector<Engine::Canvas*> canvases;
    GetSceneManager().FindObjectsOfType<Engine::Canvas>(canvases, true);
    Engine::Canvas* found = nullptr;
    for (Engine::Canvas* canvas : canvases)
        if (!canvas->IsOverlay)
        {
            found = canvas;
            break;
        }
    if (!found && !canvases.empty())
        found = canvases.front();
    m_MainCanvasCache = found;
    return found;
}
} // namespace KestruneSDKSlim
