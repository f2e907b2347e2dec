/*
 * Turns a request to tap a button into a press of the pointer and a release some updates later. A
 * button counts as tappable by its own state, its fade and a raycast at its centre, and Tap
 * repeats that test itself, so callers may simply retry on later frames until it returns true.
 * m_IsPressing lasts from press to release and bars a second tap in between.
 */
#include "app/headless/ScreenPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Pointer.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/preview/AdsInterstitialPreview.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/menus/MenuScreenBase.h"

#include <string>

namespace StillStanding
{
using namespace KestruneSDKSlim;

namespace
{
// Below this the button is still fading in: a player would not see it yet.
constexpr float k_VisibleAlpha = 0.95f;

// The raycast may hit a label or icon inside the button, so the walk goes up from the hit to the
// button's own object. A null start gives false.
bool IsAtOrBelow(const Engine::GameObject* i_Object, const Engine::GameObject& i_Root)
{
    for (; i_Object; i_Object = i_Object->Parent())
        if (i_Object == &i_Root)
            return true;
    return false;
}
} // namespace

Engine::Vector2 ScreenPilot::ScreenCentre(const ExtendedButton& i_Button)
{
    const Engine::RectTransform* rect = i_Button.GetGameObject().GetComponent<Engine::RectTransform>();
    if (!rect)
        return Engine::Vector2(0.0f);
    Engine::Vector2 centre(0.0f);
    // Four corners at a quarter each give their mean: (0,0), (0,40), (100,40) and (100,0) make
    // (50,20), which a canvas scale factor of 2 turns into pixel (100,40).
    for (const Engine::Vector2 corner : rect->CanvasCorners())
        centre += corner * 0.25f;
    const Engine::Canvas* canvas = rect->GetCanvas();
    return centre * (canvas ? canvas->ScaleFactor() : 1.0f);
}

bool ScreenPilot::IsAdCountdownShowing()
{
    const Engine::SceneManager* scenes = Engine::SceneManager::Main();
    const AdsInterstitialPreview* preview = scenes ? scenes->FindObjectOfType<AdsInterstitialPreview>() : nullptr;
    return preview && preview->IsCounting();
}

bool ScreenPilot::IsTappable(const ExtendedButton& i_Button)
{
    const Engine::GameObject& object = i_Button.GetGameObject();
    if (!object.ActiveInHierarchy() || !i_Button.IsActiveAndEnabled() || !i_Button.IsInteractableInHierarchy())
        return false;
    if (Engine::CanvasGroup::EffectOn(object).Alpha < k_VisibleAlpha)
        return false;
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    if (!events)
        return false;
    // Only the centre is tested, so anything covering that point makes the button untappable even
    // while its edges still show.
    const Engine::Graphic* hit = events->Raycast(ScreenCentre(i_Button));
    return hit && IsAtOrBelow(&hit->GetGameObject(), object);
}

ExtendedButton* ScreenPilot::FindTappable(std::string_view i_ScreenName, std::string_view i_ButtonName)
{
    const MenuManagerBase* menus = MenuManagerBase::Instance();
    const std::string screenName(i_ScreenName);
    if (!menus || !menus->IsScreenOpened(screenName))
        return nullptr;
    const MenuScreenBase* screen = menus->GetMenuScreen(screenName);
    if (!screen)
        return nullptr;
    ExtendedButton* button = screen->GetGameObject().FindDescendantComponent<ExtendedButton>(i_ButtonName);
    return button && IsTappable(*button) ? button : nullptr;
}

bool ScreenPilot::Tap(ExtendedButton& i_Button)
{
    // Another finger (the player's run) still on the glass would make this a second touch.
    if (m_IsPressing || Engine::Pointer::IsDown() || !IsTappable(i_Button))
        return false;
    const Engine::Vector2 at = ScreenCentre(i_Button);
    Engine::Pointer::MoveTo(at);
    Engine::Pointer::Press(at);
    m_IsPressing = true;
    m_PressedThisFrame = true;
    ++m_Taps;
    return true;
}

bool ScreenPilot::Tap(std::string_view i_ScreenName, std::string_view i_ButtonName)
{
    ExtendedButton* button = FindTappable(i_ScreenName, i_ButtonName);
    return button && Tap(*button);
}

void ScreenPilot::Update()
{
    // The first Update after a tap only clears m_PressedThisFrame and the second releases. A
    // caller updated earlier in the frame than this component gets its release on the next frame,
    // one updated later gets it a frame after that.
    if (!m_IsPressing)
        return;
    // Held through one frame, so the event system sees the press before the release.
    if (m_PressedThisFrame)
    {
        m_PressedThisFrame = false;
        return;
    }
    m_IsPressing = false;
    Engine::Pointer::Release();
}

void ScreenPilot::OnDisable()
{
    // No Update follows to let go, and a pointer left down would make Tap refuse from then on.
    if (m_IsPressing)
        Engine::Pointer::Release();
    m_IsPressing = false;
    m_PressedThisFrame = false;
}
} // namespace StillStanding
