/*
 * Holds the settings of a coin-earning animation in a linear and a burst variant and turns the
 * selected one into the collectables' SendAnimData. Visit reads the mode and both variants;
 * AsSendAnimData() then copies the flight settings and maps coin count and spacing onto the send.
 * The enum names at the end tie the mode to its text.
 */
#pragma once

#include "engine/core/KeyframeCurve.h"
#include "game/economy/collectables/BurstAnimData.h"
#include "game/economy/collectables/CollectableJsonCodecs.h"
#include "game/economy/collectables/LinearAnimData.h"
#include "game/framework/config/ConfigChecks.h"

namespace KestruneSDKSlim
{
// One older coin sender's earn animation: a fixed number of coins, each flying as the collectable
// icons do.
struct EarnObjectUIAnimData
{
    enum class eEarnObjectSpawnMode
    {
        Linear = 0,
        Burst = 1,
    };

    // The coin count and spacing shared by both modes.
    struct AnimData
    {
        int CoinsNumber = 10;
        float DelayBetweenCoins = 0.05f;
        // Multiplier of the pause at i / CoinsNumber.
        Engine::KeyframeCurve DelayBetweenCoinsCurve = Collectable::FlatDelayCurve();

        // Named apart from Visit so that each variant can join it with VisitFlight. Both write to
        // the same visitor level, so their keys must not clash.
        template <typename V> void VisitBase(V& i_V)
        {
            i_V.Optional("CoinsNumber", CoinsNumber,
                         CheckIntBetween{1, Collectable::BaseAnimData::k_MaxIcons});
            i_V.Optional("DelayBetweenCoins", DelayBetweenCoins, k_CheckSeconds);
            i_V.Optional("DelayBetweenCoinsCurve", DelayBetweenCoinsCurve);
        }
    };
    struct LinearData : AnimData, Collectable::LinearFlightData
    {
        template <typename V> void Visit(V& i_V)
        {
            VisitBase(i_V);
            VisitFlight(i_V);
        }
    };
    struct BurstData : AnimData, Collectable::BurstFlightData
    {
        template <typename V> void Visit(V& i_V)
        {
            VisitBase(i_V);
            VisitFlight(i_V);
        }
    };

    eEarnObjectSpawnMode SpawnMode = eEarnObjectSpawnMode::Burst;
    LinearData LinearMode;
    BurstData BurstMode;

    // The same flight as a collectable send of CoinsNumber icons.
    Collectable::SendAnimData AsSendAnimData() const
    {
        Collectable::SendAnimData send;
        const bool isBurst = SpawnMode == eEarnObjectSpawnMode::Burst;
        send.AnimMode = isBurst ? Collectable::SendAnimData::eAnimMode::Burst
                                : Collectable::SendAnimData::eAnimMode::Linear;
        // The casts limit each assignment to the flight part, leaving the send's count and delay
        // fields alone. Both flights are copied, whichever mode is chosen.
        static_cast<Collectable::LinearFlightData&>(send.LinearAnimMode) = LinearMode;
        static_cast<Collectable::BurstFlightData&>(send.BurstAnimMode) = BurstMode;
        // LinearData and BurstData are unrelated types, so the cast gives both branches the common
        // base that the conditional needs.
        const AnimData& base = isBurst ? static_cast<const AnimData&>(BurstMode) : LinearMode;
        Collectable::BaseAnimData& target =
            isBurst ? static_cast<Collectable::BaseAnimData&>(send.BurstAnimMode) : send.LinearAnimMode;
        // Only the chosen variant gets the count and spacing. With the defaults, BurstAnimMode
        // receives SendAmount 10 and DelayBetween 0.05, while LinearAnimMode keeps its own values.
        target.IsSpecificAmount = true;
        target.SendAmount = base.CoinsNumber;
        target.DelayBetween = base.DelayBetweenCoins;
        target.DelayCurve = base.DelayBetweenCoinsCurve;
        return send;
    }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("SpawnMode", SpawnMode);
        i_V.Optional("LinearMode", LinearMode);
        i_V.Optional("BurstMode", BurstMode);
    }
};
} // namespace KestruneSDKSlim

namespace KestruneSDKSlim::ConfigJson
{
// A mode added to the enum needs its text added here too.
template <> struct EnumNames<EarnObjectUIAnimData::eEarnObjectSpawnMode>
{
    static constexpr const char* k_Kind = "spawn mode";
    static constexpr auto k_Names =
        std::to_array<std::pair<EarnObjectUIAnimData::eEarnObjectSpawnMode, const char*>>(
            {{EarnObjectUIAnimData::eEarnObjectSpawnMode::Linear, "Linear"},
             {EarnObjectUIAnimData::eEarnObjectSpawnMode::Burst, "Burst"}});
};
} // namespace KestruneSDKSlim::ConfigJson
