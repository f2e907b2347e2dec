/*
 * Runs the count-down as a small state machine: Show sets the first number, Update waits out each
 * one, and ShowStep either displays the next or closes below 0. With 3 steps of 0.5 seconds, the
 * ad is requested at about 1.5 seconds and the overlay closes at about 2.
 */
#include "game/ads/preview/AdsInterstitialPreview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <string>
#include <utility>

namespace KestruneSDKSlim
{
void AdsInterstitialPreview::SetRefs()
{
    Root = nullptr;
    for (Engine::GameObject* child : GetGameObject().Children())
        if (child->Name() == k_RootName)
        {
            Root = child;
            break;
        }
    CountText = GetGameObject().FindDescendantComponent<Engine::RichText>(k_CountName);
}

void AdsInterstitialPreview::Show(Action i_ShowAdCallback, Action i_CloseCallback)
{
    if (!IsEnabled)
    {
        if (i_ShowAdCallback)
            i_ShowAdCallback();
        if (i_CloseCallback)
            i_CloseCallback();
        return;
    }
    ++m_Run;
    m_ShowAdCallback = std::move(i_ShowAdCallback);
    m_CloseCallback = std::move(i_CloseCallback);
    if (Root)
        Root->SetActive(true);
    m_IsCounting = true;
    m_Step = StepCount;
    ShowStep();
}

void AdsInterstitialPreview::ShowStep()
{
    if (m_Step < 0)
    {
        Close();
        return;
    }
    if (CountText)
        CountText->SetText(std::to_string(m_Step));
    // Set afresh, not carried over, so a long frame moves the count by one number at most.
    m_DelayNow = DelayPerStep;
}

void AdsInterstitialPreview::Update()
{
    if (!m_IsCounting)
        return;
    m_DelayNow -= Engine::Time::UnscaledDeltaTime();
    if (m_DelayNow > 0.0f)
        return;
    // The request is made as 1 runs out, so a count that starts below 1 does not make it.
    if (m_Step == 1 && m_ShowAdCallback)
    {
        const std::uint64_t run = m_Run;
        // Emptied before the call, so the request runs once and a nested Show can store a new one.
        Action showAd = std::exchange(m_ShowAdCallback, nullptr);
        showAd();
        if (run != m_Run)
            return;
    }
    --m_Step;
    ShowStep();
}

void AdsInterstitialPreview::Close()
{
    ++m_Run;
    // Hidden and stopped before the callback runs, so a callback that shows the preview again
    // keeps its new count.
    Action close = std::exchange(m_CloseCallback, nullptr);
    // Closing before 1 has run out drops the ad request.
    m_ShowAdCallback = nullptr;
    m_IsCounting = false;
    if (Root)
        Root->SetActive(false);
    if (close)
        close();
}
} // namespace KestruneSDKSlim
