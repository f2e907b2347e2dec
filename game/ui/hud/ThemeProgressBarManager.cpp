/*
 * Redraws a row of level slots and two theme swatches when a level is loaded, then fades the whole
 * group out when the level starts. The two event subscriptions last from enable to disable and
 * drive Show and Hide, which share one fade handle. Slots, bonus marks and swatches are all worked
 * out afresh from the stored current level and the theme parameters.
 */
#include "game/ui/hud/ThemeProgressBarManager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/storage/StorageManager.h"

namespace KestruneSDKSlim
{
namespace
{
void ShowRoot(Engine::GameObject* i_Object, bool i_Shown)
{
    if (i_Object)
        i_Object->SetActive(i_Shown);
}

// The previews are swatches of the theme's block colour.
void ShowThemePreview(Engine::Image* i_Image, const CustomizationParametersEditor::LevelThemeData& i_Theme)
{
    if (!i_Image)
        return;
    i_Image->GetGameObject().SetActive(true);
    i_Image->Tint = i_Theme.BlockColor;
    // The theme colour's own alpha is dropped, so the swatch is opaque.
    i_Image->Tint.a = 1.0f;
}
} // namespace

void ThemeProgressBarElement::SetState(eState i_State)
{
    ShowRoot(m_PassedRoot, i_State == eState::Passed);
    ShowRoot(m_ActiveRoot, i_State == eState::Active);
    ShowRoot(m_HiddenRoot, i_State == eState::Hidden);
}

void ThemeProgressBarElement::SetBonus(bool i_Bonus)
{
    ShowRoot(m_BonusRoot, i_Bonus);
}

void ThemeProgressBarManager::OnEnable()
{
    Singleton<ThemeProgressBarManager>::OnEnable();
    m_LoadedToken = GameManagerBase::OnLevelLoaded().Subscribe([this] { Show(); });
    m_StartedToken = GameManagerBase::OnLevelStarted().Subscribe([this] { Hide(); });
}

void ThemeProgressBarManager::OnDisable()
{
    Singleton<ThemeProgressBarManager>::OnDisable();
    GameManagerBase::OnLevelLoaded().Unsubscribe(m_LoadedToken);
    GameManagerBase::OnLevelStarted().Unsubscribe(m_StartedToken);
}

void ThemeProgressBarManager::OnDestroy()
{
    m_Fade.Kill();
    Singleton<ThemeProgressBarManager>::OnDestroy();
}

void ThemeProgressBarManager::Show()
{
    // A fade left running from the last level start would pull the alpha back towards 0 after it
    // is set to 1 here.
    m_Fade.Kill();
    if (m_AlphaGroup)
        m_AlphaGroup->Alpha = 1.0f;
    const GameConfig* config = GameConfig::Instance();
    StorageManager* storage = StorageManager::Instance();
    if (!config || !storage)
        return;
    const auto& themes = config->Customization.ThemeParameters;
    const int level = storage->CurrentLevel();
    const int progression = themes.ThemeProgression(level);
    const int period = themes.ChangeLevelPeriod;
    // The number of levels before the current run: with a period of 5, level 7 gives 5 * (6 / 5) =
    // 5, so the run covers levels 6 to 10. Level 5 still gives 0, thanks to the - 1. The test on
    // the period avoids a division by zero.
    const int runStart = period > 0 ? period * ((level - 1) / period) : 0;
    for (size_t index = 0; index < m_Elements.size(); ++index)
    {
        ThemeProgressBarElement* element = m_Elements[index];
        const int i = static_cast<int>(index);
        element->GetGameObject().SetActive(true);
        element->SetBonus(false);
        element->SetState(i < progression    ? ThemeProgressBarElement::eState::Passed
                          : i == progression ? ThemeProgressBarElement::eState::Active
                                             : ThemeProgressBarElement::eState::Hidden);
        // Slot i stands for level runStart + i + 1, so after a run start of 5, slot 2 asks about
        // level 8. Passed slots keep the bonus mark off, as set above.
        if (i >= progression)
            element->SetBonus(themes.IsBonusLevel(i + runStart + 1));
        // A run has only as many slots as the period; spare ones are switched off, and a period of
        // 0 switches off all of them.
        if (i >= period)
            element->GetGameObject().SetActive(false);
    }
    ShowThemePreview(m_CurrentThemeImage, themes.CurrentTheme(level));
    ShowThemePreview(m_NextThemeImage, themes.NextTheme(level));
}

void ThemeProgressBarManager::Hide()
{
    if (!m_IsFadeInOut || !m_AlphaGroup)
        return;
    m_Fade.Kill();
    Engine::CanvasGroup* group = m_AlphaGroup;
    m_Fade = Engine::TweenManager::Default()
                 .To([group] { return group->Alpha; }, [group](float i_Alpha) { group->Alpha = i_Alpha; },
                     0.0f, k_FadeOutSeconds)
                 .SetEase(Engine::eEase::OutSine);
}
} // namespace KestruneSDKSlim
