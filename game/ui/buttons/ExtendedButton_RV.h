#pragma once

#include "game/ads/eRewardVideoCallResult.h"
#include "game/ui/buttons/ExtendedButton_FadeAnim.h"

#include <cstdint>
#include <string>

namespace KestruneSDKSlim
{
// A button that plays a reward video and is interactable only while one is loaded: it follows
// the ads manager's availability from its setup (or from the end of its fade delay) until a
// watched video with DisableButtonAfterAdShown, an explicit SetInteractable(false) or a reset.
class ExtendedButton_RV : public ExtendedButton_FadeAnim
{
public:
    using ResultCallback = std::function<void(eRewardVideoCallResult)>;

    ExtendedButton_RV() = default;
    // A button set up before it ever woke gets no OnDestroy; it still lets go of the ads event.
    ~ExtendedButton_RV() override;

    bool DisableButtonAfterAdShown = true;
    bool DisableVisualOnClick = true;

    void Setup(ResultCallback i_RewardVideoCallResult, Callback i_CloseWithSuccessCallback,
               Callback i_CloseWithFailCallback, std::string i_PlacementID,
               InteractivityListener i_OnInteractivityChanged = {});
    void Setup(TweenData i_TweenData, ResultCallback i_RewardVideoCallResult,
               Callback i_CloseWithSuccessCallback, Callback i_CloseWithFailCallback,
               std::string i_PlacementID, InteractivityListener i_OnInteractivityChanged = {});

    void OnFadeAnimDelayCallback() override;
    void ResetState() override;
    // A plain SetInteractable here gives the reason RV_Availability.
    void SetInteractable(bool i_Value)
    {
        SetInteractable(i_Value, eButtonInteractivityChangeReason::RV_Availability);
    }
    void SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason) override;
    virtual void onRewardVideoAvailabilityChange(bool i_Available);

    bool IsShowingAd() const { return m_IsShowingAd; }
    bool IsFollowingAvailability() const { return m_IsFollowingAvailability; }

protected:
    void OnDestroy() override;

private:
    void SharedSetup(bool i_FollowAvailability, ResultCallback i_Result, Callback i_Success, Callback i_Fail,
                     std::string i_PlacementID, InteractivityListener i_OnInteractivityChanged);
    void FollowAvailability(bool i_Follow);
    void OnClicked();
    void OnVideoClosed(bool i_Watched);
    void ShowNormalLookUnlessDisabledOnClick();
    static bool IsRewardVideoLoaded();

    bool m_IsShowingAd = false;
    // Names the video last asked for; a reset moves it on, so an earlier video's close is ignored.
    uint64_t m_VideoRequest = 0;
    bool m_IsAutoInteractivityEventSetup = false;
    bool m_IsFollowingAvailability = false;
    Engine::EventToken m_AvailabilityToken;
    ResultCallback m_ResultCallback;
    Callback m_SuccessCallback;
    Callback m_FailCallback;
    std::string m_PlacementID;
};
} // namespace KestruneSDKSlim
