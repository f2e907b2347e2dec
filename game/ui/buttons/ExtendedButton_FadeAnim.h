#pragma once

#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/TweenData.h"

namespace KestruneSDKSlim
{
// An extended button that appears late: set up, it stays invisible and non-interactable, fades
// in by its tween data and becomes interactable once the data's delay has passed.
class ExtendedButton_FadeAnim : public ExtendedButton
{
public:
    void Setup(TweenData i_TweenData, Callback i_OnClick = {}, PointerCallback i_OnDownEvent = {},
               PointerCallback i_OnUpEvent = {}, PointerCallback i_OnBeginDragEvent = {},
               PointerCallback i_OnDragEvent = {}, PointerCallback i_OnEndDragEvent = {},
               InteractivityListener i_OnInteractivityChanged = {});
    using ExtendedButton::Setup;

    virtual void OnFadeAnimDelayCallback();
    virtual void FadeButton(bool i_Enable, TweenData i_TweenData, std::function<void()> i_Done);
    void ResetState() override;

    // The tween ids: the object's instance number, and that number written twice.
    int FadeDelayID() const;
    int FadeAnimID() const;

protected:
    void OnDestroy() override;
};
} // namespace KestruneSDKSlim
