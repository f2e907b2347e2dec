/*
 * Keeps the in-game overlay in step with the game loop, touch input and fade requests. While
 * enabled it listens for resets, which rewrite and show the level title, and for level endings,
 * which hide the title and the joystick. Presses on the input button go to InputManager, whose
 * joystick positions Update then copies onto the images. Open and Close share FadeTo and its one
 * tween handle. Child references may be null, in which case the feature that needs them is
 * skipped.
 */
#include "game/ui/hud/HUDManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/input/InputManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/hud/ProgressBar.h"

#include <string>

namespace KestruneSDKSlim
{
namespace
{
const MenuVariablesEditor* HudMenusConfig()
{
    const GameConfig* config = GameConfig::Instance();
    return config ? &config->Menus : nullptr;
}
} // namespace

void HUDManager::OnAwakeEvent()
{
    // References already found by an earlier SetRefs are kept; the input button stands for the
    // whole set.
    if (!m_InputButton)
        SetRefs();
}

void HUDManager::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_InputButton = self.FindDescendantComponent<ExtendedButton>(k_InputName);
    m_LevelText = self.FindDescendantComponent<Engine::Text>(k_LevelTextName);
    m_Joystick = self.FindDescendantComponent<Engine::Image>(k_JoystickName);
    m_JoystickHandle = self.FindDescendantComponent<Engine::Image>(k_JoystickHandleName);
    m_ProgressBar = self.FindDescendantComponent<ProgressBar>(k_ProgressBarName);
}

bool HUDManager::IsJoystickVisible()
{
    const GameConfig* config = GameConfig::Instance();
    // Both switches must be on, and a missing config counts as hidden.
    return config && config->Input.IsUseJoystick && config->Input.Joystick.IsShowVisuals;
}

void HUDManager::OnEnable()
{
    Singleton<HUDManager>::OnEnable();
    if (m_InputButton)
    {
        m_InputButton->OnDownEvent = [this](Engine::PointerEventData& io_Event) { InputDown(io_Event); };
        m_InputButton->OnUpEvent = [this](Engine::PointerEventData& io_Event) { InputUp(io_Event); };
    }
    m_GameResetToken = GameManagerBase::OnGameReset().Subscribe([this] { OnReset(); });
    m_LevelResetToken = GameManagerBase::OnLevelReset().Subscribe([this] { OnReset(); });
    m_CompletedToken = GameManagerBase::OnLevelCompleted().Subscribe([this] { OnLevelFinished(); });
    m_FailedToken = GameManagerBase::OnLevelFailed().Subscribe([this] { OnLevelFinished(); });
    m_FailedNoContinueToken =
        GameManagerBase::OnLevelFailedNoContinue().Subscribe([this] { OnLevelFinished(); });
    // Resets raised while disabled were not heard, so the title is brought up to date here.
    Init();
}

void HUDManager::OnDisable()
{
    Singleton<HUDManager>::OnDisable();
    if (m_InputButton)
    {
        // Empty handlers instead of null ones: they drop the captured this, and calling an empty
        // std::function would throw.
        m_InputButton->OnDownEvent = [](Engine::PointerEventData&) {};
        m_InputButton->OnUpEvent = [](Engine::PointerEventData&) {};
    }
    GameManagerBase::OnGameReset().Unsubscribe(m_GameResetToken);
    GameManagerBase::OnLevelReset().Unsubscribe(m_LevelResetToken);
    GameManagerBase::OnLevelCompleted().Unsubscribe(m_CompletedToken);
    GameManagerBase::OnLevelFailed().Unsubscribe(m_FailedToken);
    GameManagerBase::OnLevelFailedNoContinue().Unsubscribe(m_FailedNoContinueToken);
}

void HUDManager::OnDestroy()
{
    // The fade is not stopped by OnDisable, so it has to end here before the canvas group it
    // writes to can go away.
    m_Fade.Kill();
    Singleton<HUDManager>::OnDestroy();
}

void HUDManager::Init()
{
    // Hides the joystick when its visuals are off; when they are on, its active state is left
    // alone until a press, a release or the level's end.
    if (!IsJoystickVisible())
        SetJoystickShown(false);
    OnReset();
}

void HUDManager::OnReset()
{
    if (m_LevelText)
    {
        StorageManager* storage = StorageManager::Instance();
        // Without a storage manager the title reads "LEVEL 1".
        m_LevelText->SetText("LEVEL " + std::to_string(storage ? storage->CurrentLevel() : 1));
    }
    SetLevelTextVisibility(true);
}

void HUDManager::OnLevelFinished()
{
    SetLevelTextVisibility(false);
    // A finger still down from the level would otherwise keep it drawn over the end screens.
    SetJoystickShown(false);
}

void HUDManager::SetLevelTextVisibility(bool i_Visible)
{
    if (m_LevelText)
        m_LevelText->GetGameObject().SetActive(i_Visible);
}

void HUDManager::SetJoystickShown(bool i_Shown)
{
    if (m_Joystick)
        m_Joystick->GetGameObject().SetActive(i_Shown);
}

void HUDManager::InputDown(Engine::PointerEventData&)
{
    // The press is forwarded even when the joystick's visuals are off, since the setting affects
    // drawing and not input.
    if (InputManager* input = InputManager::Instance())
        input->InputDown();
    if (IsJoystickVisible())
        SetJoystickShown(true);
}

void HUDManager::InputUp(Engine::PointerEventData&)
{
    if (InputManager* input = InputManager::Instance())
        input->InputUp();
    if (IsJoystickVisible())
        SetJoystickShown(false);
}

void HUDManager::Update()
{
    if (!IsJoystickVisible() || !m_Joystick)
        return;
    InputManager* input = InputManager::Instance();
    Engine::RectTransform* base = m_Joystick->GetRectTransform();
    if (!input || !base)
        return;
    // IsJoystickVisible has just returned true, which requires a config, so the instance is not
    // null here.
    const float radius = GameConfig::Instance()->Input.Joystick.Radius;
    const float scale = m_Canvas ? m_Canvas->ScaleFactor() : 1.0f;
    // The rect spans the diameter on both axes: a radius of 100 gives 200 by 200.
    base->SizeDelta = Engine::Vector2(2.0f * radius);
    // Dividing by the canvas scale turns screen pixels into canvas units, so 600 pixels at scale 2
    // become 300; a scale of zero or less is replaced by 1.
    base->AnchoredPosition = input->JoystickPosition() / (scale > 0.0f ? scale : 1.0f);
    if (m_JoystickHandle)
        if (Engine::RectTransform* handle = m_JoystickHandle->GetRectTransform())
            handle->AnchoredPosition = input->JoystickHandlePosition();
}

void HUDManager::FadeTo(float i_Alpha, float i_Duration)
{
    // The last request wins: a close followed by an open ends visible.
    m_Fade.Kill();
    Engine::CanvasGroup* group = m_AlphaGroup;
    if (!group)
        return;
    if (i_Duration <= 0.0f)
    {
        // A zero duration is applied at once, without a tween; the earlier Kill keeps an old fade
        // from overwriting it.
        group->Alpha = i_Alpha;
        return;
    }
    // The tween reads its start from the group's current alpha, so a fade cut short at 0.4
    // continues from there without a jump.
    m_Fade = Engine::TweenManager::Default().To([group] { return group->Alpha; },
                                                [group](float i_Value) { group->Alpha = i_Value; }, i_Alpha,
                                                i_Duration);
}

void HUDManager::Open(bool i_Animate)
{
    const MenuVariablesEditor* menus = HudMenusConfig();
    // Without animation or without a config the duration is zero, and FadeTo sets the alpha
    // immediately.
    FadeTo(1.0f, i_Animate && menus ? menus->ScreenFadeInDuration : 0.0f);
}

void HUDManager::Close(bool i_Animate)
{
    const MenuVariablesEditor* menus = HudMenusConfig();
    FadeTo(0.0f, i_Animate && menus ? menus->ScreenFadeOutDuration : 0.0f);
}

void HUDManager::OpenProgressBar()
{
    if (m_ProgressBar)
        m_ProgressBar->Open();
}

void HUDManager::CloseProgressBar()
{
    if (m_ProgressBar)
        m_ProgressBar->Close();
}

void HUDManager::SetProgressBarProgress(float i_Progress)
{
    if (m_ProgressBar)
        m_ProgressBar->SetProgress(i_Progress);
}

Engine::Vector2 HUDManager::DefaultCoinsTarget() const
{
    if (m_CoinUpdater)
        if (const Engine::RectTransform* rect = m_CoinUpdater->GetComponent<Engine::RectTransform>())
            return rect->CanvasPosition();
    // Reached when there is no counter or it has no rect; a canvas of 1000 by 2000 then gives the
    // point (500, 1800).
    const Engine::Vector2 size = m_Canvas ? m_Canvas->Size() : Engine::Canvas::k_ReferenceResolution;
    return {size.x * 0.5f, size.y * 0.9f};
}
} // namespace KestruneSDKSlim
