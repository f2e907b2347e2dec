/*
 * Splits an amount into shares, launches an icon for each with pauses in between and pays a share
 * through Credit when its icon lands. StartSend opens an entry in m_Sends and pumps it at once;
 * Update keeps pumping it, Launch takes an icon from the pool, and the icon's callback leads to
 * Landed, which closes the entry once the full amount is in. Credit, completion callbacks and
 * immediate landings can re-enter this code and change m_Sends, so entries are looked up again by
 * id after such calls. Settle pays the rest of the open entries early.
 */
#include "game/economy/collectables/CollectableSenderBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/collectables/CollectableStorage.h"
#include "game/economy/collectables/CollectableUI.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/haptics/HapticManager.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/pool/PoolManager.h"

#include <algorithm>
#include <utility>

namespace KestruneSDKSlim::Collectable
{
namespace
{
// Flight ids only grow, across all senders, so a reused icon never answers to an old flight.
uint64_t s_NextFlightId = 1;

float DelayFactor(const Engine::KeyframeCurve& i_Curve, float i_Time)
{
    return i_Curve.IsEmpty() ? 1.0f : i_Curve.Evaluate(i_Time);
}
} // namespace

// For 103 coins with ItemCost 10 and MaxAmount 8, 103 / 10 gives 10, capped to 8 icons; the share
// is 12 and the remainder 7, so the last icon carries 19 and the sum is 103 again.
CollectableSenderBase::SendPlan CollectableSenderBase::Plan(int i_Amount, const BaseAnimData& i_Data)
{
    SendPlan plan;
    // A fixed count may exceed the amount: 3 coins over 5 icons give a share of 0 and a remainder
    // of 3, so the last icon carries all of them.
    if (i_Data.IsSpecificAmount)
        plan.Count = std::max(1, i_Data.SendAmount);
    else
        plan.Count = std::min(i_Amount / std::max(1, i_Data.ItemCost), std::max(0, i_Data.MaxAmount));
    if (plan.Count <= 0)
    {
        plan.Count = 1;
        plan.Share = i_Amount;
        return plan;
    }
    plan.Share = i_Amount / plan.Count;
    plan.Remainder = i_Amount % plan.Count;
    return plan;
}

int CollectableSenderBase::PendingAmount() const
{
    int pending = 0;
    for (const Send& send : m_Sends)
        pending += send.Amount - send.Landed;
    return pending;
}

void CollectableSenderBase::OnEnable()
{
    m_GameResetToken = GameManagerBase::OnGameReset().Subscribe([this] { Settle(); });
}

void CollectableSenderBase::OnDisable()
{
    GameManagerBase::OnGameReset().Unsubscribe(m_GameResetToken);
    Settle();
}

void CollectableSenderBase::OnDestroy()
{
    Settle();
}

void CollectableSenderBase::Settle()
{
    // Taken out first: crediting raises events whose listeners may start new sends.
    std::vector<Send> sends = std::move(m_Sends);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; a second Settle,
    // as on disable followed by destroy, then finds nothing to pay.
    m_Sends.clear();
    for (Send& send : sends)
    {
        // The icon may already be back in the pool and flying for another send, so it is cancelled
        // only when its id still matches. Cancel drops its callback, so Landed is not called for
        // it.
        for (const Flight& flight : send.Flights)
            if (CollectableUI* icon = flight.Icon.Get();
                icon && icon->FlightId == flight.Id && icon->IsAnimating())
                icon->Cancel();
        if (const int rest = send.Amount - send.Landed; rest > 0)
            Credit(send.Type, rest);
    }
}

bool CollectableSenderBase::StartSend(eCollectableType i_Type, int i_Amount, const SendAnimData& i_Settings,
                                      const Engine::RectTransform& i_Spawn,
                                      const Engine::RectTransform& i_Target,
                                      CompleteCallback i_CompleteCallback)
{
    if (i_Amount < 0)
        return false;
    for (Send& earlier : m_Sends)
        earlier.Callback = nullptr;
    Send send;
    send.Id = m_NextSendId++;
    send.Type = i_Type;
    send.Amount = i_Amount;
    send.Settings = i_Settings;
    send.Plan = Plan(i_Amount, i_Settings.Base());
    send.Spawn = const_cast<Engine::RectTransform*>(&i_Spawn);
    send.Target = const_cast<Engine::RectTransform*>(&i_Target);
    send.Callback = std::move(i_CompleteCallback);
    m_LatestSendId = send.Id;
    m_Sends.push_back(std::move(send));
    // WaitLeft starts at 0, so the first icon leaves inside this call. With no icon available its
    // share is even paid, and possibly the completion callback run, before StartSend returns.
    Pump(m_Sends.back(), 0.0f);
    return true;
}

void CollectableSenderBase::Update()
{
    if (m_IsHapticsCooldown)
    {
        m_HapticsCooldownLeft -= Engine::Time::DeltaTime();
        m_IsHapticsCooldown = m_HapticsCooldownLeft > 0.0f;
    }
    // By id: a launch may land at once and close its send, or start another.
    std::vector<uint64_t> ids;
    for (const Send& send : m_Sends)
        if (send.NextIndex < send.Plan.Count)
            ids.push_back(send.Id);
    for (const uint64_t id : ids)
        if (Send* send = Find(id))
            Pump(*send, Engine::Time::DeltaTime());
}

// WaitLeft may go below zero, and the overshoot counts toward the next pause, which keeps the pace
// independent of the frame rate. With 0.05 s left, a pause of 0.05 s and a frame of 0.12 s it
// falls to -0.07, one icon leaves (-0.02), another leaves (0.03), and the loop stops.
void CollectableSenderBase::Pump(Send& io_Send, float i_DeltaTime)
{
    const uint64_t id = io_Send.Id;
    io_Send.WaitLeft -= i_DeltaTime;
    for (Send* send = &io_Send; send && send->NextIndex < send->Plan.Count && send->WaitLeft <= 0.0f;
         send = Find(id))
    {
        const int index = send->NextIndex;
        Launch(*send);
        send = Find(id);
        if (!send)
            return;
        const BaseAnimData& base = send->Settings.Base();
        // Runs from 0 to just below 1: four icons sample the curve at 0, 0.25, 0.5 and 0.75.
        const float time = static_cast<float>(index) / static_cast<float>(send->Plan.Count);
        const float pause = base.DelayBetween * DelayFactor(base.DelayCurve, time);
        if (pause > 0.0f)
            send->WaitLeft += pause;
        else
        {
            send->WaitLeft = 0.0f;
            if (IsZeroPauseAFrame())
                return;
        }
    }
}

void CollectableSenderBase::Launch(Send& io_Send)
{
    const int index = io_Send.NextIndex++;
    const int value = io_Send.Plan.ValueOf(index);
    io_Send.Launched += value;
    // Copied now because Landed may erase this entry, after which io_Send must not be touched.
    const uint64_t sendId = io_Send.Id;
    const int launched = io_Send.Launched;
    const int amount = io_Send.Amount;
    const bool isLatest = sendId == m_LatestSendId;

    Engine::RectTransform* spawn = io_Send.Spawn.Get();
    Engine::RectTransform* target = io_Send.Target.Get();
    PoolManager* pool = PoolManager::Instance();
    Engine::GameObject* object = pool && spawn && target ? pool->Dequeue(IconPool()) : nullptr;
    CollectableUI* icon = object ? object->GetComponent<CollectableUI>() : nullptr;
    const uint64_t flightId = s_NextFlightId++;
    if (!icon)
    {
        // Nothing to fly with: the coins land at once.
        if (object && pool)
            pool->Queue(IconPool(), *object);
        Landed(sendId, flightId, value);
    }
    else
    {
        object->SetParent(&target->GetGameObject(), false);
        icon->Value = value;
        icon->FlightId = flightId;
        icon->Initialize(*spawn, io_Send.Type);
        io_Send.Flights.push_back({icon, flightId});
        // Send can finish at once on an icon without a rect, and that landing may erase the entry
        // that owns these settings; hence the copy.
        const SendAnimData settings = io_Send.Settings;
        Engine::Handle<CollectableSenderBase> self(this);
        icon->Send(*target, settings.AnimMode, settings,
                   [self, sendId, flightId](CollectableUI& i_Icon)
                   {
                       if (CollectableSenderBase* sender = self.Get())
                           sender->Landed(sendId, flightId, i_Icon.Value);
                   });
    }
    if (isLatest)
        OnIconLaunched(launched, amount);
}

void CollectableSenderBase::Landed(uint64_t i_SendId, uint64_t i_FlightId, int i_Value)
{
    Send* send = Find(i_SendId);
    if (!send)
        return; // settled or complete: already paid
    std::erase_if(send->Flights, [i_FlightId](const Flight& i_Flight) { return i_Flight.Id == i_FlightId; });
    // Booked before Credit runs, and a complete entry is erased before it too, so a listener that
    // triggers Settle does not get this share paid twice, and one that starts a new send does not
    // drop this callback.
    send->Landed += i_Value;
    const bool isComplete = send->Landed >= send->Amount;
    const eCollectableType type = send->Type;
    CompleteCallback callback;
    if (isComplete)
    {
        callback = std::move(send->Callback);
        std::erase_if(m_Sends, [i_SendId](const Send& i_Send) { return i_Send.Id == i_SendId; });
    }
    Credit(type, i_Value);
    if (callback)
        callback();
    PlayLandingHaptic(isComplete);
}

void CollectableSenderBase::Credit(eCollectableType i_Type, int i_Amount)
{
    CollectableStorage::AddCollectable(i_Type, i_Amount);
}

void CollectableSenderBase::PlayLandingHaptic(bool i_IsComplete)
{
    const GameConfig* config = GameConfig::Instance();
    if (!config)
        return;
    const HapticsData& haptics = config->HUD.AnimationData.Haptics;
    if (haptics.IsPlayHapticsOnReceive)
        Tick(i_IsComplete ? haptics.CompleteHaptics : haptics.ReceivedHaptics, haptics.HapticsCooldown);
}

void CollectableSenderBase::Tick(HapticTypes i_Haptic, float i_Cooldown)
{
    if (m_IsHapticsCooldown)
        return;
    if (Managers* managers = Managers::Instance(); managers && managers->HapticManager)
        managers->HapticManager->Haptic(i_Haptic);
    // A cooldown of 0 or less leaves the gate open, so the next landing can tick again at once.
    m_IsHapticsCooldown = i_Cooldown > 0.0f;
    m_HapticsCooldownLeft = i_Cooldown;
}

CollectableSenderBase::Send* CollectableSenderBase::Find(uint64_t i_SendId)
{
    for (Send& send : m_Sends)
        if (send.Id == i_SendId)
            return &send;
    return nullptr;
}
} // namespace KestruneSDKSlim::Collectable
