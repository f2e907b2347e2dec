/*
 * Switches labels, icons and exclamation marks between the two light phases and animates the red
 * bar through green. Enabling the object shows an empty green state; StartGreen then schedules the
 * fill, and StartRed cuts it short and shows the bar full. Both phases share m_FillTween, which is
 * killed before a new phase, on disable and on destroy.
 */
#include "game/gameplay/arena/LightIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "game/framework/config/GameConfig.h"

namespace KestruneSDKSlim
{
namespace
{
void Show(Engine::GameObject* i_Object, bool i_Shown)
{
    if (i_Object)
        i_Object->SetActive(i_Shown);
}
} // namespace

void LightIndicator::Awake()
{
    SetRefs();
}

void LightIndicator::SetRefs()
{
    Engine::GameObject& self = GetGameObject();
    m_RedImage = nullptr;
    if (Engine::GameObject* red = self.FindDescendant(k_RedImageName))
        m_RedImage = red->GetComponent<Engine::Image>();
    m_ExclamationMarks.clear();
    if (Engine::GameObject* marks = self.FindDescendant(k_ExclamationMarksName))
        marks->GetComponentsInChildren<Engine::Image>(m_ExclamationMarks, true);
    m_GreenLightText = self.FindDescendant(k_GreenLightTextName);
    m_RedLightText = self.FindDescendant(k_RedLightTextName);
    m_GreenLightIcon = self.FindDescendant(k_GreenLightIconName);
    m_RedLightIcon = self.FindDescendant(k_RedLightIconName);
}

void LightIndicator::OnEnable()
{
    showGreen();
}

void LightIndicator::OnDisable()
{
    // The tween's callback writes through a plain Image pointer, so it must not outlive this
    // object's active time.
    m_FillTween.Kill();
}

void LightIndicator::OnDestroy()
{
    m_FillTween.Kill();
}

// Also empties the bar, so StartGreen begins its fill from zero, even straight after red.
void LightIndicator::showGreen()
{
    Show(m_GreenLightText, true);
    Show(m_RedLightText, false);
    Show(m_GreenLightIcon, true);
    Show(m_RedLightIcon, false);
    for (Engine::Image* mark : m_ExclamationMarks)
        Show(&mark->GetGameObject(), false);
    if (m_RedImage)
        m_RedImage->FillAmount = 0.0f;
}

void LightIndicator::StartGreen(float i_Duration)
{
    showGreen();
    m_FillTween.Kill();
    if (!m_RedImage)
        return;
    const GamePlayVariablesEditor& gameplay = GameConfig::Instance()->GamePlay;
    // The bar stays empty for this share of the phase and fills over the rest. With 5 s and a
    // StartFillingPercent of 0.4 it waits 2 s, then fills for 3 s, ending with the phase.
    const float waiting = i_Duration * gameplay.StartFillingPercent;
    Engine::Image* image = m_RedImage;
    m_FillTween =
        Engine::TweenManager::Default()
            .Value(0.0f, 1.0f, i_Duration - waiting, [image](float i_Fill) { image->FillAmount = i_Fill; })
            .SetDelay(waiting)
            .SetEase(gameplay.FillEase)
            .SetTarget(this);
}

void LightIndicator::StartRed(float)
{
    Show(m_GreenLightText, false);
    Show(m_RedLightText, true);
    Show(m_GreenLightIcon, false);
    Show(m_RedLightIcon, true);
    // Stopped before the bar is set to full, otherwise a tween still running could pull it back
    // below 1.
    m_FillTween.Kill();
    if (m_RedImage)
        m_RedImage->FillAmount = 1.0f;
    for (Engine::Image* mark : m_ExclamationMarks)
        Show(&mark->GetGameObject(), true);
}
} // namespace KestruneSDKSlim
