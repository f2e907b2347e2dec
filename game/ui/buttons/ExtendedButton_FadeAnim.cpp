/*
 * Hides a button at setup, then fades its canvas group in and enables it after a delay. Setup
 * starts two independent tweens, a delayed call and an alpha fade, each found again by an id
 * derived from the object's slot index. Replacing, resetting and destroying all go through those
 * ids.
 */
#include "game/ui/buttons/ExtendedButton_FadeAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"

#include <limits>
#include <string>

namespace KestruneSDKSlim
{
namespace
{
// Object slots count from 0; the offset keeps the ids clear of the game's own small tween ids.
constexpr long long k_InstanceNumberBase = 1000;
} // namespace

int ExtendedButton_FadeAnim::FadeDelayID() const
{
    return static_cast<int>(k_InstanceNumberBase + GetGameObject().Id().Index);
}

int ExtendedButton_FadeAnim::FadeAnimID() const
{
    // Slot 5 gives 1005 and so 10051005. Slot 20475 gives 21475, whose doubled form 2147521475
    // exceeds the int limit of 2147483647, so -21475 is returned.
    const std::string once = std::to_string(FadeDelayID());
    const long long twice = std::stoll(once + once);
    // Past the integer ids' range the negated number stays apart from every delay id.
    if (twice > std::numeric_limits<int>::max())
        return -FadeDelayID();
    return static_cast<int>(twice);
}

void ExtendedButton_FadeAnim::Setup(TweenData i_TweenData, Callback i_OnClick, PointerCallback i_OnDownEvent,
                                    PointerCallback i_OnUpEvent, PointerCallback i_OnBeginDragEvent,
                                    PointerCallback i_OnDragEvent, PointerCallback i_OnEndDragEvent,
                                    InteractivityListener i_OnInteractivityChanged)
{
    if (IsSetup())
        return;
    MarkSetup(true);
    SetEvents(std::move(i_OnClick), std::move(i_OnDownEvent), std::move(i_OnUpEvent),
              std::move(i_OnBeginDragEvent), std::move(i_OnDragEvent), std::move(i_OnEndDragEvent),
              std::move(i_OnInteractivityChanged));
    // Runs after SetEvents, so a listener hears the button being switched off if it was
    // interactable before.
    SetInteractable(false);
    SetGraphicsVisibility(false);
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    tweens.Kill(FadeDelayID());
    tweens
        .DelayedCall(
            i_TweenData.Delay, [this] { OnFadeAnimDelayCallback(); }, false)
        .SetId(FadeDelayID());
    // The fade waits for the same delay as the call above, so the button accepts input when the
    // fade starts, not when it ends: with a delay of 0.5 and a duration of 0.3, at 0.5 and not
    // 0.8.
    FadeButton(true, i_TweenData, {});
}

void ExtendedButton_FadeAnim::FadeButton(bool i_Enable, TweenData i_TweenData, std::function<void()> i_Done)
{
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    tweens.Kill(FadeAnimID());
    Engine::CanvasGroup* group = m_AlphaGroup;
    // Without a group there is nothing to fade, but the caller still gets its completion at once.
    if (!group)
    {
        if (i_Done)
            i_Done();
        return;
    }
    tweens
        .To([group] { return group->Alpha; }, [group](float i_Alpha) { group->Alpha = i_Alpha; },
            i_Enable ? 1.0f : 0.0f, i_TweenData.Duration)
        .SetEase(i_TweenData.Ease)
        .SetDelay(i_TweenData.Delay)
        .SetLoops(i_TweenData.Loops)
        .SetId(FadeAnimID())
        .OnComplete(
            [done = std::move(i_Done)]
            {
                if (done)
                    done();
            });
}

void ExtendedButton_FadeAnim::OnDestroy()
{
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    // Both tweens capture raw pointers, to this button and to its canvas group, so neither may
    // outlive them.
    tweens.Kill(FadeDelayID());
    tweens.Kill(FadeAnimID());
    ExtendedButton::OnDestroy();
}

void ExtendedButton_FadeAnim::OnFadeAnimDelayCallback()
{
    SetInteractable(true);
}

void ExtendedButton_FadeAnim::ResetState()
{
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    // Completed before the base reset, so that anything a completion callback switches on is
    // switched off again by ExtendedButton::ResetState.
    tweens.Complete(FadeDelayID());
    tweens.Complete(FadeAnimID());
    ExtendedButton::ResetState();
}
} // namespace KestruneSDKSlim
