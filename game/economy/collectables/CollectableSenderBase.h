#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/economy/collectables/SendAnimData.h"
#include "game/framework/config/eCollectableType.h"
#include "game/framework/haptics/HapticTypes.h"
#include "game/framework/pool/ePoolType.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine
{
class RectTransform;
}

namespace KestruneSDKSlim::Collectable
{
class CollectableUI;

// What the senders share: launching the icons of a send one after another, crediting each one's
// share as it lands (the last one carries the remainder), the ticks on landing, and the account of
// every send still open.
//
// A send's whole amount is promised when it starts. When the sender goes away before every icon
// landed (disabled, destroyed, or a game reset tears the screens down) the account is settled: what
// has not landed is credited at once and the icons still flying go back to the pool, so nothing
// promised is lost and nothing is paid twice. A settled send never calls its completion callback.
//
// A new send while an earlier one is still open drops the earlier one's callback; its icons still
// fly and are credited to the earlier account.
class CollectableSenderBase : public Engine::Component
{
public:
    using CompleteCallback = std::function<void()>;

    // How a send is split into icons.
    struct SendPlan
    {
        int Count = 0;
        int Share = 0;
        // Carried by the last icon, besides its share.
        int Remainder = 0;

        int ValueOf(int i_Index) const { return Share + (i_Index == Count - 1 ? Remainder : 0); }
    };
    // The exact count when IsSpecificAmount, else amount / ItemCost capped by MaxAmount; a derived
    // count of 0 is one icon with the whole amount. A count or cost below 1 counts as 1.
    static SendPlan Plan(int i_Amount, const BaseAnimData& i_Data);

    // Coins of open sends that have not landed yet.
    int PendingAmount() const;
    bool IsSending() const { return !m_Sends.empty(); }
    // Pays every open send's rest at once and stops its icons.
    void Settle();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // Starts a send of i_Amount of i_Type from i_Spawn to i_Target. False, and nothing starts, for
    // a negative amount.
    bool StartSend(eCollectableType i_Type, int i_Amount, const SendAnimData& i_Settings,
                   const Engine::RectTransform& i_Spawn, const Engine::RectTransform& i_Target,
                   CompleteCallback i_CompleteCallback);

    // Launched so far by the latest send; a subclass shows what is still to go.
    virtual void OnIconLaunched(int i_LaunchedTotal, int i_Amount)
    {
        static_cast<void>(i_LaunchedTotal);
        static_cast<void>(i_Amount);
    }

    // Where the icons come from, how a landed share is paid, and which tick it plays.
    virtual ePoolType IconPool() const { return ePoolType::CollectableUI; }
    virtual void Credit(eCollectableType i_Type, int i_Amount);
    virtual void PlayLandingHaptic(bool i_IsComplete);
    // True: a zero pause between two icons still launches the next one a frame later.
    virtual bool IsZeroPauseAFrame() const { return false; }
    // Plays i_Haptic unless a tick of this sender played less than its cooldown ago.
    void Tick(HapticTypes i_Haptic, float i_Cooldown);

private:
    struct Flight
    {
        Engine::Handle<CollectableUI> Icon;
        uint64_t Id = 0;
    };
    struct Send
    {
        uint64_t Id = 0;
        eCollectableType Type = eCollectableType::Coin;
        int Amount = 0;
        SendAnimData Settings;
        SendPlan Plan;
        int NextIndex = 0;
        float WaitLeft = 0.0f;
        int Launched = 0;
        int Landed = 0;
        Engine::Handle<Engine::RectTransform> Spawn;
        Engine::Handle<Engine::RectTransform> Target;
        CompleteCallback Callback;
        std::vector<Flight> Flights;
    };

    void Pump(Send& io_Send, float i_DeltaTime);
    void Launch(Send& io_Send);
    void Landed(uint64_t i_SendId, uint64_t i_FlightId, int i_Value);
    Send* Find(uint64_t i_SendId);

    std::vector<Send> m_Sends;
    uint64_t m_NextSendId = 1;
    uint64_t m_LatestSendId = 0;
    float m_HapticsCooldownLeft = 0.0f;
    bool m_IsHapticsCooldown = false;
    Engine::EventToken m_GameResetToken;
};
} // namespace KestruneSDKSlim::Collectable
