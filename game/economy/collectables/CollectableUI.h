#pragma once

#include "engine/core/Component.h"
#include "engine/tween/SequenceHandle.h"
#include "game/economy/collectables/ReceiveAnimData.h"
#include "game/economy/collectables/SendAnimData.h"
#include "game/framework/config/eCollectableType.h"
#include "game/framework/pool/ePoolType.h"

#include <cstdint>
#include <functional>

namespace Engine
{
class Image;
class RectTransform;
} // namespace Engine

namespace KestruneSDKSlim::Collectable
{
// A flying icon, lent by the pool (kind CollectableUI): it flies from a sender to a counter, or
// bursts out of a counter that received an amount. It credits nothing itself: the sender that
// launched it keeps the account and credits each landing.
class CollectableUI : public Engine::Component
{
public:
    using MoveCompleteCallback = std::function<void(CollectableUI&)>;

    virtual eCollectableType CollectableType() const { return m_CollectableType; }
    // Coins this icon carries.
    int Value = 0;
    // The pool kind it is lent from and goes back to (scene-set: the older coins are CoinUI).
    ePoolType PoolType = ePoolType::CollectableUI;

    // Kills what was playing, puts the icon over i_OriginalTransform with its size, unrotated, at
    // scale 1 and opaque, with the type's picture.
    void Initialize(const Engine::RectTransform& i_OriginalTransform, eCollectableType i_Type);
    // Flies to i_TargetTransform's pivot (where it is now) with the mode's settings; when it lands
    // the icon goes back to the pool and i_CompleteMoveCallback runs.
    void Send(const Engine::RectTransform& i_TargetTransform, SendAnimData::eAnimMode i_AnimMode,
              const SendAnimData& i_AnimData, MoveCompleteCallback i_CompleteMoveCallback);
    // Bursts out and fades, then goes back to the pool.
    void Receive(ReceiveAnimData::eAnimMode i_AnimMode, const ReceiveAnimData::BurstAnimData& i_AnimData);

    bool IsAnimating() const { return m_AnimSequence.IsActive(); }
    // Stops a flight or burst where it is and hands the icon back to the pool; no callback runs.
    void Cancel();

    // Names one flight, so that a sender can tell its own icon from the same icon reused later.
    uint64_t FlightId = 0;

    virtual void SetRefs();

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnSendComplete();
    virtual void OnReceiveComplete();

private:
    void KillAnimation();
    void ReturnToPool();
    void AppendFinalFlight(const Engine::RectTransform& i_Target, float i_Duration, Engine::eEase i_Ease);

    Engine::RectTransform* m_Rect = nullptr;
    Engine::Image* m_Image = nullptr;
    eCollectableType m_CollectableType = eCollectableType::Coin;
    MoveCompleteCallback m_MoveCompleteCallback;
    Engine::SequenceHandle m_AnimSequence;
};
} // namespace KestruneSDKSlim::Collectable
