/*
 * Offers a rewarded video on click and keeps the button interactable only while a video can be
 * shown. Setup registers the click handler and, at once or after the fade delay, starts following
 * the ads manager's availability event. A click requests a video under a new request number,
 * blocks the button and waits for the closing callback, which runs the success or fail callback.
 * Calls qualified with ExtendedButton:: change the flag without passing through this class's
 * override, which would also start or stop the following.
 */
#include "game/ui/buttons/ExtendedButton_RV.h"

#include "game/ads/AdsManager.h"

namespace KestruneSDKSlim
{
bool ExtendedButton_RV::IsRewardVideoLoaded()
{
    const AdsManager* ads = AdsManager::FindInstance();
    // With no ads manager, the video counts as not loaded.
    return ads && ads->IsRewardVideoLoaded();
}

void ExtendedButton_RV::Setup(ResultCallback i_RewardVideoCallResult, Callback i_CloseWithSuccessCallback,
                              Callback i_CloseWithFailCallback, std::string i_PlacementID,
                              InteractivityListener i_OnInteractivityChanged)
{
    if (IsSetup())
        return;
    SharedSetup(true, std::move(i_RewardVideoCallResult), std::move(i_CloseWithSuccessCallback),
                std::move(i_CloseWithFailCallback), std::move(i_PlacementID),
                std::move(i_OnInteractivityChanged));
}

void ExtendedButton_RV::Setup(TweenData i_TweenData, ResultCallback i_RewardVideoCallResult,
                              Callback i_CloseWithSuccessCallback, Callback i_CloseWithFailCallback,
                              std::string i_PlacementID, InteractivityListener i_OnInteractivityChanged)
{
    if (IsSetup())
        return;
    // Must precede SharedSetup: the base setup clears the interactivity listeners, and it switches
    // the button off through the override, which also stops the following. OnFadeAnimDelayCallback
    // starts it again.
    ExtendedButton_FadeAnim::Setup(i_TweenData);
    SharedSetup(false, std::move(i_RewardVideoCallResult), std::move(i_CloseWithSuccessCallback),
                std::move(i_CloseWithFailCallback), std::move(i_PlacementID),
                std::move(i_OnInteractivityChanged));
}

void ExtendedButton_RV::SharedSetup(bool i_FollowAvailability, ResultCallback i_Result, Callback i_Success,
                                    Callback i_Fail, std::string i_PlacementID,
                                    InteractivityListener i_OnInteractivityChanged)
{
    MarkSetup(true);
    m_IsShowingAd = false;
    m_ResultCallback = std::move(i_Result);
    m_SuccessCallback = std::move(i_Success);
    m_FailCallback = std::move(i_Fail);
    m_PlacementID = std::move(i_PlacementID);
    if (i_FollowAvailability)
    {
        FollowAvailability(true);
        ExtendedButton::SetInteractable(IsRewardVideoLoaded(),
                                        eButtonInteractivityChangeReason::RV_Availability);
        if (m_IsShowingAd)
            ShowNormalLookUnlessDisabledOnClick();
    }
    m_OnClick.Subscribe([this] { OnClicked(); });
    // Subscribed last, so the listener is not told about the initial state set above; an owner has
    // to read that itself.
    if (i_OnInteractivityChanged)
        SubscribeInteractivityChanged(std::move(i_OnInteractivityChanged));
}

void ExtendedButton_RV::FollowAvailability(bool i_Follow)
{
    m_IsFollowingAvailability = i_Follow;
    // The second flag records whether a subscription exists, so repeated calls neither subscribe
    // twice nor release a token twice.
    if (i_Follow && !m_IsAutoInteractivityEventSetup)
    {
        m_IsAutoInteractivityEventSetup = true;
        m_AvailabilityToken = AdsManager::OnRewardVideoAvailabilityChange().Subscribe(
            [this](bool i_Available) { onRewardVideoAvailabilityChange(i_Available); });
    }
    else if (!i_Follow && m_IsAutoInteractivityEventSetup)
    {
        m_IsAutoInteractivityEventSetup = false;
        AdsManager::OnRewardVideoAvailabilityChange().Unsubscribe(m_AvailabilityToken);
    }
}

void ExtendedButton_RV::ShowNormalLookUnlessDisabledOnClick()
{
    // Affects the look alone; the button may still be non-interactable underneath.
    if (!DisableVisualOnClick)
        SetAssetsState(eButtonState::Normal);
}

void ExtendedButton_RV::OnClicked()
{
    AdsManager* ads = AdsManager::FindInstance();
    // The video may outlive the button, or close after the button was reset for another screen:
    // only the request it belongs to is answered.
    const Engine::Handle<ExtendedButton_RV> self(this);
    // If this click is request 4 and a reset moves the counter to 5, the closing callback still
    // carries 4 and is ignored.
    const uint64_t request = ++m_VideoRequest;
    auto closed = [self, request](bool i_Watched)
    {
        ExtendedButton_RV* button = self.Get();
        if (button && button->m_VideoRequest == request)
            button->OnVideoClosed(i_Watched);
    };
    const eRewardVideoCallResult result =
        ads ? ads->ShowRewardVideo([closed] { closed(true); }, [closed] { closed(false); }, m_PlacementID)
            : eRewardVideoCallResult::AdsMediationNotInitialized;
    m_IsShowingAd = result == eRewardVideoCallResult::Success;
    if (m_ResultCallback)
        m_ResultCallback(result);
    // Blocked until the video closes or availability changes; following stays on.
    ExtendedButton::SetInteractable(false, eButtonInteractivityChangeReason::Manual);
    // SetInteractable has just applied the disabled look; this puts the normal one back while the
    // button stays blocked.
    ShowNormalLookUnlessDisabledOnClick();
}

void ExtendedButton_RV::OnVideoClosed(bool i_Watched)
{
    m_IsShowingAd = false;
    if (i_Watched)
    {
        if (m_SuccessCallback)
            m_SuccessCallback();
        if (DisableButtonAfterAdShown)
        {
            // Without this, the next availability change would enable the button again.
            FollowAvailability(false);
            ExtendedButton::SetInteractable(false, eButtonInteractivityChangeReason::Manual);
            ShowNormalLookUnlessDisabledOnClick();
        }
        return;
    }
    if (m_FailCallback)
        m_FailCallback();
    // The look stays as it is: no ad is showing any more.
    const bool loaded = IsRewardVideoLoaded();
    const bool old = IsInteractable();
    // Sets the flag directly because the usual path would also change the look. That path also
    // raises the event, so it is raised by hand below, and only on a real change.
    SetEngineInteractable(loaded);
    if (old != loaded)
        m_OnInteractivityChanged.Raise(loaded, eButtonInteractivityChangeReason::RV_Availability);
}

void ExtendedButton_RV::onRewardVideoAvailabilityChange(bool i_Available)
{
    ExtendedButton::SetInteractable(i_Available, eButtonInteractivityChangeReason::RV_Availability);
    // While a video is showing, an availability change may alter the flag but should not grey the
    // button.
    if (m_IsShowingAd)
        ShowNormalLookUnlessDisabledOnClick();
}

void ExtendedButton_RV::OnFadeAnimDelayCallback()
{
    FollowAvailability(true);
    ExtendedButton::SetInteractable(IsRewardVideoLoaded(), eButtonInteractivityChangeReason::RV_Availability);
    if (m_IsShowingAd)
        ShowNormalLookUnlessDisabledOnClick();
}

void ExtendedButton_RV::SetInteractable(bool i_Value, eButtonInteractivityChangeReason i_Reason)
{
    // True is a request, not a guarantee: with no video loaded the button stays off but keeps
    // following, so a later availability event can enable it. False also ends the following.
    FollowAvailability(i_Value);
    ExtendedButton::SetInteractable(i_Value && IsRewardVideoLoaded(), i_Reason);
    if (i_Reason == eButtonInteractivityChangeReason::Manual || m_IsShowingAd)
        ShowNormalLookUnlessDisabledOnClick();
}

void ExtendedButton_RV::ResetState()
{
    // Invalidates the closing callback of any video still open.
    ++m_VideoRequest;
    FollowAvailability(false);
    // Completing the delay tween may start the following again; the base reset then calls
    // SetInteractable with false, which ends it.
    ExtendedButton_FadeAnim::ResetState();
}

ExtendedButton_RV::~ExtendedButton_RV()
{
    // The event is static and its handler captures this, so the subscription must not outlast the
    // object. After OnDestroy this call finds nothing left to release.
    FollowAvailability(false);
}

void ExtendedButton_RV::OnDestroy()
{
    FollowAvailability(false);
    ExtendedButton_FadeAnim::OnDestroy();
}
} // namespace KestruneSDKSlim
