#pragma once

#include "engine/tween/Ease.h"
#include "game/economy/shop/TweenParameters.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/ConfigJson.h"
#include "game/framework/config/RangeCurve.h"

#include <optional>
#include <string>

namespace KestruneSDKSlim::Shop
{
// How the shop screen behaves and animates.
struct ShopSettings
{
    // Delays are a constant or a curve over an index (a slot, a step); the band modes would need a
    // blend nobody supplies.
    struct CheckConstantOrCurve
    {
        std::optional<std::string> operator()(const RangeCurve& i_Curve) const
        {
            if (i_Curve.Mode != eRangeCurveMode::Constant && i_Curve.Mode != eRangeCurveMode::Curve)
                return std::string(R"(expected mode "Constant" or "Curve")");
            return std::nullopt;
        }
    };

    struct GeneralSettings
    {
        bool IsShowLockedItemSilhouettes = true;
        // Tapping the item already selected closes the shop.
        bool IsCloseShopOnClickingSelectedItem = true;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Optional("IsShowLockedItemSilhouettes", IsShowLockedItemSilhouettes);
            i_V.Optional("IsCloseShopOnClickingSelectedItem", IsCloseShopOnClickingSelectedItem);
        }
    };

    struct AppearData
    {
        float AppearDuration = 0.0f;
        Engine::eEase AppearEase = Engine::eEase::Unset;
        // Seconds, evaluated at the slot index.
        RangeCurve AppearDelay;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("AppearDuration", AppearDuration, k_CheckSeconds);
            i_V.Required("AppearEase", AppearEase);
            i_V.Required("AppearDelay", AppearDelay, CheckBoth{CheckConstantOrCurve{}, k_CheckSeconds});
        }
    };

    struct RandomUnlockData
    {
        // Highlight steps of one random unlock, at most.
        int SequenceLength = 0;
        // Seconds, evaluated at the step index.
        RangeCurve Delay;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("SequenceLength", SequenceLength, CheckIntBetween{1, 100});
            i_V.Required("Delay", Delay, CheckBoth{CheckConstantOrCurve{}, k_CheckSeconds});
        }
    };

    struct TweensData
    {
        PunchTweenParameters PunchOnSelect;
        PunchTweenParameters PunchOnUnlockSelect;
        PunchTweenParameters PunchOnUnlock;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Required("PunchOnSelect", PunchOnSelect);
            i_V.Required("PunchOnUnlockSelect", PunchOnUnlockSelect);
            i_V.Required("PunchOnUnlock", PunchOnUnlock);
        }
    };

    GeneralSettings General;
    AppearData Appear;
    RandomUnlockData RandomUnlock;
    TweensData Tweens;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Optional("General", General);
        i_V.Required("Appear", Appear);
        i_V.Required("RandomUnlock", RandomUnlock);
        i_V.Required("Tweens", Tweens);
    }
};
} // namespace KestruneSDKSlim::Shop
