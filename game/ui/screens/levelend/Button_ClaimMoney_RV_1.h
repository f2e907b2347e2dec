#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/ui/buttons/ButtonTypes.h"

#include <functional>
#include <vector>

namespace Engine
{
class Transform;
}

namespace KestruneSDKSlim
{
class ExtendedButton_RV;
class Rotator;
class Scaler;
namespace Collectable
{
class CollectableSender;
}
namespace UI
{
class CoinSender;
}

// The claim control of the level-completed screen: a reward-video button under an arrow that
// swings over a multiplier dial. Whatever segment the arrow points at sets the multiplier; the
// video pays the base amount times the multiplier the arrow showed when the video started.
class Button_ClaimMoney_RV_1 : public Engine::Component
{
public:
    static constexpr const char* k_RewardArrowName = "Reward Arrow";
    static constexpr const char* k_CoinGroupName = "Coin Group Reward";
    // The reward-video button inside the control, as the scene names it.
    static constexpr const char* k_VideoButtonName = "Claim Video Button";
    static constexpr const char* k_Placement = "LevelCompleted_ClaimRV";
    static constexpr int k_BaseMoney = 90;
    static constexpr int k_StartMultiplier = 2;

    using ResultAction = std::function<void(eRewardVideoCallResult)>;
    using Action = std::function<void()>;

    int m_MoneyToReceive = k_BaseMoney;
    int m_MoneyMultiplier = k_StartMultiplier;
    // Dial boundaries in degrees, descending: segment i lies between entries i + 1 and i and gives
    // the multiplier i + 2. Scene-set.
    std::vector<float> m_MultiplierAngles;
    int m_LastMultiplierPick = 0;
    Engine::Quaternion m_LastPickedAngle = Engine::k_QuaternionIdentity;
    ExtendedButton_RV* m_ClaimRV = nullptr;
    Collectable::CollectableSender* m_MultipliedCoinSender = nullptr;
    UI::CoinSender* m_MultipliedCoinSenderLegacy = nullptr;
    Engine::Transform* m_RewardArrowTransform = nullptr;
    Rotator* m_RewardArrowRotator = nullptr;
    Scaler* m_CoinGroupScaler = nullptr;
    bool m_ResetEventsOnDisable = true;

    // The reward-video button and its senders among the descendants, the arrow and the coin group
    // by name.
    void SetRefs();
    // Stores the base amount, shows the amount to pay and adds the four callbacks (each Set adds).
    void Set(int i_CoinAmount, ResultAction i_OnResult, Action i_OnClaimSuccess, Action i_OnClaimFailed,
             Action i_OnClaimCompleted);
    void ResetEvents();

    int Payout() const { return m_MoneyToReceive * m_MoneyMultiplier; }
    // The arrow's turn about the screen axis in degrees, within (-180, 180].
    float ArrowAngle() const;
    static float AngleOf(Engine::Quaternion i_Rotation);
    // The segment holding i_Angle, or -1 outside the dial.
    int SegmentOf(float i_Angle) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnResult(eRewardVideoCallResult i_Result);
    void OnRewarded();
    void OnNotRewarded();
    void OnInteractivityChanged(bool i_Interactable, eButtonInteractivityChangeReason i_Reason);
    void PickSegment(float i_Angle);
    void UpdateAmount();
    bool IsUsable() const;

    std::vector<ResultAction> m_OnRewardVideoCallback;
    std::vector<Action> m_OnClaimSuccess;
    std::vector<Action> m_OnClaimFailed;
    std::vector<Action> m_OnClaimCompleted;
};
} // namespace KestruneSDKSlim
