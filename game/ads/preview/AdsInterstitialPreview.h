#pragma once

#include "game/ads/IInterstitialPreview.h"

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>

namespace Engine
{
class GameObject;
class RichText;
} // namespace Engine

namespace KestruneSDKSlim
{
// The short count-down (3, 2, 1) shown over the game before a real interstitial. The ads manager
// opens it with the request that shows the ad; it makes that request itself while the last
// number is up, then shows 0 and closes. Counts real time, so a slowed or stopped game clock does
// not hold it up.
class AdsInterstitialPreview : public Engine::Component, public IInterstitialPreview
{
public:
    using Action = std::function<void()>;

    static constexpr const char* k_RootName = "Root";
    static constexpr const char* k_CountName = "Count";

    // Scene-set.
    bool IsEnabled = true;
    int StepCount = 3;
    float DelayPerStep = 0.5f;
    Engine::GameObject* Root = nullptr;
    Engine::RichText* CountText = nullptr;

    // Authoring: Root is the child named "Root", CountText the rich text on the descendant named
    // "Count".
    void SetRefs();

    // Starts the count from StepCount (again, when one is running). Disabled, it runs
    // i_ShowAdCallback and then i_CloseCallback at once, without the overlay. Either may be none.
    void Show(Action i_ShowAdCallback, Action i_CloseCallback) override;
    void Show() { Show({}, {}); }
    // Runs the close callback (once), hides the overlay and stops the count.
    void Close();

    bool IsCounting() const { return m_IsCounting; }
    // The number on the overlay now (while counting).
    int CurrentStep() const { return m_Step; }

protected:
    void Update() override;

private:
    void ShowStep();

    Action m_ShowAdCallback;
    Action m_CloseCallback;
    float m_DelayNow = 0.0f;
    int m_Step = 0;
    bool m_IsCounting = false;
    // Rises at every Show and Close, so a callback that restarts or closes the preview is noticed.
    std::uint64_t m_Run = 0;
};
} // namespace KestruneSDKSlim
