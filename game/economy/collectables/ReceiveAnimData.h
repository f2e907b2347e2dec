/*
 * Holds the settings that decide whether a counter bursts on a change, how many icons it launches
 * and how they move, turn, scale and fade. CollectableUpdater passes the signed change through
 * Filter and picks the increase or decrease record by the sign of the result. The base part of
 * that record gives the count and spacing, and the whole record then goes to each icon's Receive.
 */
#pragma once

#include "engine/core/KeyframeCurve.h"
#include "engine/tween/Ease.h"
#include "game/economy/collectables/BaseAnimData.h"
#include "game/economy/collectables/BurstRingData.h"
#include "game/framework/config/ConfigChecks.h"

namespace KestruneSDKSlim::Collectable
{
// How a counter answers a change of its amount: a burst of icons around itself.
struct ReceiveAnimData
{
    enum class eAnimMode
    {
        Burst = 0,
    };
    // Which changes play a burst.
    enum class eShowMode
    {
        OnIncreaseAmount = 0,
        OnDecreaseAmount = 1,
        Both = 2,
        None = 3,
    };

    // Inside ReceiveAnimData this name hides the BaseAnimData of the namespace, which the send
    // records use, so the BurstAnimData below derives from this one.
    struct BaseAnimData
    {
        // Coins one icon stands for, and the most icons of one burst: with these defaults a gain
        // of 75 launches 7 icons and a gain of 400 stops at 15.
        int ItemCost = 10;
        int MaxAmount = 15;
        // Seconds between two icons, multiplied by DelayCurve at index / count; CollectableUpdater
        // takes an empty curve as a factor of 1.
        float DelayBetween = 0.03f;
        Engine::KeyframeCurve DelayCurve = FlatDelayCurve();

        template <typename V> void VisitBase(V& i_V)
        {
            i_V.Optional("ItemCost", ItemCost, CheckIntBetween{1, 1'000'000'000});
            i_V.Optional("MaxAmount", MaxAmount, CheckIntBetween{1, 200});
            i_V.Optional("DelayBetween", DelayBetween, k_CheckSeconds);
            i_V.Optional("DelayCurve", DelayCurve);
        }
    };

    struct BurstAnimData : BaseAnimData, BurstRingData
    {
        // BurstRadius is inherited from BurstRingData, so a counter's own default has to be
        // assigned in the constructor; a later Visit can still replace it.
        BurstAnimData() { BurstRadius = 120.0f; }

        float MoveDuration = 0.4f;
        Engine::eEase MoveEase = Engine::eEase::OutQuad;
        bool IsRotate = false;
        float RotateOffsetMax = 45.0f;
        Engine::eEase RotateEase = Engine::eEase::OutQuad;
        bool IsScale = true;
        float FinalScale = 0.3f;
        Engine::eEase ScaleEase = Engine::eEase::InQuad;
        bool IsFade = true;
        float FinalFadeValue = 0.0f;
        Engine::eEase FadeEase = Engine::eEase::InQuad;

        template <typename V> void Visit(V& i_V)
        {
            VisitBase(i_V);
            VisitRing(i_V);
            i_V.Optional("MoveDuration", MoveDuration, k_CheckSeconds);
            i_V.Optional("MoveEase", MoveEase);
            i_V.Optional("IsRotate", IsRotate);
            i_V.Optional("RotateOffsetMax", RotateOffsetMax);
            i_V.Optional("RotateEase", RotateEase);
            i_V.Optional("IsScale", IsScale);
            i_V.Optional("FinalScale", FinalScale);
            i_V.Optional("ScaleEase", ScaleEase);
            i_V.Optional("IsFade", IsFade);
            i_V.Optional("FinalFadeValue", FinalFadeValue, k_CheckFraction);
            i_V.Optional("FadeEase", FadeEase);
        }
    };

    eAnimMode AnimMode = eAnimMode::Burst;
    eShowMode ShowMode = eShowMode::OnIncreaseAmount;
    // Pop the counter's icon on every change.
    bool IsPunchIconScale = true;
    BurstAnimData IncreaseAnimMode;
    BurstAnimData DecreaseAnimMode;

    // The change a burst shows under ShowMode: 0 for none.
    int Filter(int i_EarnAmount) const
    {
        // The sign survives, because the caller needs it to choose the record: -30 under
        // OnDecreaseAmount or Both returns -30, and under OnIncreaseAmount it returns 0. None
        // leaves the switch and ends at the same 0.
        switch (ShowMode)
        {
        case eShowMode::OnIncreaseAmount:
            return i_EarnAmount < 0 ? 0 : i_EarnAmount;
        case eShowMode::OnDecreaseAmount:
            return i_EarnAmount > 0 ? 0 : i_EarnAmount;
        case eShowMode::Both:
            return i_EarnAmount;
        case eShowMode::None:
            break;
        }
        return 0;
    }

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("AnimMode", AnimMode);
        i_V.Optional("ShowMode", ShowMode);
        i_V.Optional("IsPunchIconScale", IsPunchIconScale);
        i_V.Optional("IncreaseAnimMode", IncreaseAnimMode);
        i_V.Optional("DecreaseAnimMode", DecreaseAnimMode);
    }
};
} // namespace KestruneSDKSlim::Collectable
