/*
 * Lets a swinging arrow choose a reward multiplier and pays the product through a coin sender once
 * the video is rewarded. Each Update turns the arrow's angle into a dial segment and refreshes the
 * shown amount. When the video call succeeds, OnResult freezes the arrow and records its rotation;
 * OnRewarded later restores it, picks from it and pays, while OnNotRewarded lets the arrow go on
 * or resets the control. Callers add their callbacks through Set, and by default these last until
 * the component is disabled.
 */
#include "game/ui/screens/levelend/Button_ClaimMoney_RV_1.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/economy/collectables/CoinSender.h"
#include "game/economy/collectables/CollectableSender.h"
#include "game/framework/config/GameConfig.h"
#include "game/ui/buttons/ExtendedButton_RV.h"
#include "game/ui/screens/levelend/LevelEndCoins.h"
#include "game/util/animators/Rotator.h"
#include "game/util/animators/Scaler.h"

#include <cmath>

namespace KestruneSDKSlim
{
namespace
{
// Callbacks may add more while they run: the list is walked as it was.
template <typename List, typename... Args> void RunAll(const List& i_List, Args... i_Args)
{
    const List copy = i_List;
    // Set accepts empty callbacks, and calling an empty std::function would throw, so they are
    // skipped.
    for (const auto& action : copy)
        if (action)
            action(i_Args...);
}
} // namespace

void Button_ClaimMoney_RV_1::SetRefs()
{
    const Engine::GameObject& self = GetGameObject();
    m_ClaimRV = self.GetComponentInChildren<ExtendedButton_RV>(true);
    m_MultipliedCoinSender = nullptr;
    m_MultipliedCoinSenderLegacy = nullptr;
    if (m_ClaimRV)
    {
        m_MultipliedCoinSender = m_ClaimRV->GetGameObject().GetComponent<Collectable::CollectableSender>();
        m_MultipliedCoinSenderLegacy = m_ClaimRV->GetGameObject().GetComponent<UI::CoinSender>();
    }
    Engine::GameObject* arrow = self.FindDescendant(k_RewardArrowName);
    m_RewardArrowTransform = arrow ? &arrow->GetTransform() : nullptr;
    m_RewardArrowRotator = arrow ? arrow->GetComponent<Rotator>() : nullptr;
    m_CoinGroupScaler = self.FindDescendantComponent<Scaler>(k_CoinGroupName);
}

void Button_ClaimMoney_RV_1::Set(int i_CoinAmount, ResultAction i_OnResult, Action i_OnClaimSuccess,
                                 Action i_OnClaimFailed, Action i_OnClaimCompleted)
{
    // The amount is replaced while the callbacks pile up: two calls with 50 and 90 pay from 90 but
    // run both sets of callbacks.
    m_MoneyToReceive = i_CoinAmount;
    UpdateAmount();
    m_OnRewardVideoCallback.push_back(std::move(i_OnResult));
    m_OnClaimSuccess.push_back(std::move(i_OnClaimSuccess));
    m_OnClaimFailed.push_back(std::move(i_OnClaimFailed));
    m_OnClaimCompleted.push_back(std::move(i_OnClaimCompleted));
}

void Button_ClaimMoney_RV_1::ResetEvents()
{
    m_OnRewardVideoCallback.clear();
    m_OnClaimSuccess.clear();
    m_OnClaimFailed.clear();
    m_OnClaimCompleted.clear();
}

void Button_ClaimMoney_RV_1::OnEnable()
{
    // Multiplier and last pick are reset together, as segment 0 stands for a multiplier of 2.
    // PickSegment ignores the segment it picked last, so changing only one would leave a wrong
    // amount until the arrow moved on.
    m_MoneyMultiplier = k_StartMultiplier;
    m_LastMultiplierPick = 0;
    if (m_RewardArrowRotator)
        if (const GameConfig* config = GameConfig::Instance())
        {
            m_RewardArrowRotator->Duration = config->Menus.RV_NeedleRotationDuration;
            m_RewardArrowRotator->Ease = config->Menus.RV_NeedleRotationEase;
        }
    if (m_ClaimRV)
    {
        m_ClaimRV->Setup([this](eRewardVideoCallResult i_Result) { OnResult(i_Result); },
                         [this] { OnRewarded(); }, [this] { OnNotRewarded(); }, k_Placement,
                         [this](bool i_Value, eButtonInteractivityChangeReason i_Reason)
                         { OnInteractivityChanged(i_Value, i_Reason); });
        // Starts the swing for a button that is already interactable; later changes come through
        // OnInteractivityChanged.
        if (m_ClaimRV->IsInteractable() && m_RewardArrowRotator)
            m_RewardArrowRotator->RestartAnimation();
    }
    UpdateAmount();
}

void Button_ClaimMoney_RV_1::OnDisable()
{
    // With the flag set, a caller must call Set again after each disable, or its callbacks won't
    // run.
    if (m_ResetEventsOnDisable)
        ResetEvents();
}

bool Button_ClaimMoney_RV_1::IsUsable() const
{
    // A non-interactable button still follows the arrow if a click does not change its look;
    // otherwise the amount stays frozen.
    return m_ClaimRV && (m_ClaimRV->IsInteractable() || !m_ClaimRV->DisableVisualOnClick);
}

void Button_ClaimMoney_RV_1::Update()
{
    if (IsUsable() && m_RewardArrowTransform)
        PickSegment(ArrowAngle());
}

float Button_ClaimMoney_RV_1::AngleOf(Engine::Quaternion i_Rotation)
{
    // Folds the angle into (-180, 180] to match dial boundaries on both sides of zero: 270 becomes
    // -90, -190 becomes 170, and 180 stays.
    float angle = std::fmod(glm::degrees(glm::eulerAngles(i_Rotation).z), 360.0f);
    if (angle < 0.0f)
        angle += 360.0f;
    return angle > 180.0f ? angle - 360.0f : angle;
}

float Button_ClaimMoney_RV_1::ArrowAngle() const
{
    return m_RewardArrowTransform ? AngleOf(m_RewardArrowTransform->LocalRotation()) : 0.0f;
}

int Button_ClaimMoney_RV_1::SegmentOf(float i_Angle) const
{
    // Both ends count, so an angle on a shared boundary goes to the lower segment. With boundaries
    // 90, 30, -30, -90, an angle of 30 gives segment 0 and -45 gives segment 2. Fewer than two
    // boundaries give -1.
    for (size_t i = 0; i + 1 < m_MultiplierAngles.size(); ++i)
        if (m_MultiplierAngles[i + 1] <= i_Angle && i_Angle <= m_MultiplierAngles[i])
            return static_cast<int>(i);
    return -1;
}

void Button_ClaimMoney_RV_1::PickSegment(float i_Angle)
{
    const int segment = SegmentOf(i_Angle);
    // Off the dial the last multiplier stays. Skipping an unchanged segment keeps the coin group's
    // animation from restarting every frame.
    if (segment < 0 || segment == m_LastMultiplierPick)
        return;
    // Segment 2 gives a multiplier of 4, so a base of 90 pays 360.
    m_MoneyMultiplier = segment + k_StartMultiplier;
    m_LastMultiplierPick = segment;
    UpdateAmount();
    if (m_CoinGroupScaler)
        m_CoinGroupScaler->RestartAnimation();
}

void Button_ClaimMoney_RV_1::UpdateAmount()
{
    LevelEndCoins{m_MultipliedCoinSender, m_MultipliedCoinSenderLegacy}.Set(Payout());
}

void Button_ClaimMoney_RV_1::OnResult(eRewardVideoCallResult i_Result)
{
    if (i_Result == eRewardVideoCallResult::Success)
    {
        if (m_RewardArrowRotator)
            m_RewardArrowRotator->PauseAnimation();
        // This rotation, not the live one, decides the payout in OnRewarded.
        if (m_RewardArrowTransform)
            m_LastPickedAngle = m_RewardArrowTransform->LocalRotation();
    }
    RunAll(m_OnRewardVideoCallback, i_Result);
}

void Button_ClaimMoney_RV_1::OnRewarded()
{
    if (m_RewardArrowRotator)
        m_RewardArrowRotator->PauseAnimation();
    // The arrow may have moved on while the video played; the pick is where it stood at the start.
    if (m_RewardArrowTransform)
        m_RewardArrowTransform->SetLocalRotation(m_LastPickedAngle);
    // Has to come before Send, because Payout reads the multiplier set here.
    PickSegment(AngleOf(m_LastPickedAngle));
    // Copied because ResetEvents may clear the list before the sender reports completion; the copy
    // also keeps the lambda free of this component.
    const std::vector<Action> completed = m_OnClaimCompleted;
    LevelEndCoins{m_MultipliedCoinSender, m_MultipliedCoinSenderLegacy}.Send(Payout(), [completed]
                                                                             { RunAll(completed); });
    RunAll(m_OnClaimSuccess);
}

void Button_ClaimMoney_RV_1::OnNotRewarded()
{
    // If the player can try again, the arrow swings on and the multiplier stays. Otherwise the
    // control returns to its starting multiplier and arrow position.
    if (m_ClaimRV && m_ClaimRV->IsInteractable())
    {
        if (m_RewardArrowRotator)
            m_RewardArrowRotator->ContinueAnimation();
    }
    else
    {
        m_MoneyMultiplier = k_StartMultiplier;
        m_LastMultiplierPick = 0;
        UpdateAmount();
        if (m_RewardArrowRotator)
            m_RewardArrowRotator->ResetValues();
    }
    RunAll(m_OnClaimFailed);
}

void Button_ClaimMoney_RV_1::OnInteractivityChanged(bool i_Interactable, eButtonInteractivityChangeReason)
{
    if (!m_RewardArrowRotator)
        return;
    if (i_Interactable)
        m_RewardArrowRotator->RestartAnimation();
    else
        m_RewardArrowRotator->PauseAnimation();
}
} // namespace KestruneSDKSlim
