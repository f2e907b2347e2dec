/*
 * Describes the HUD's tunables: the earn animations with their haptics, the currency records and
 * the shared animation data. A visitor passed to Visit is handed each key with its field, and
 * nested blocks are visited through Visit methods of their own. The currency map carries a check
 * that ties each key to its record, which Collectable() later relies on when it returns a
 * reference.
 */
#pragma once

#include "game/framework/config/AnimationData.h"
#include "game/framework/config/CollectableData.h"
#include "game/framework/config/ConfigChecks.h"
#include "game/framework/config/EarnObjectUIAnimData.h"
#include "game/framework/config/eCoinSenderType.h"
#include "game/framework/config/eCollectableType.h"
#include "game/framework/haptics/HapticTypes.h"

#include <map>
#include <optional>

namespace KestruneSDKSlim
{
class HUDVariablesEditorBase
{
public:
    struct EarnObjectData
    {
        // The member has the same name as its value type, so the type needs the full namespace
        // qualification here and in the accessor below.
        std::map<eCoinSenderType, ::KestruneSDKSlim::EarnObjectUIAnimData> EarnObjectUIAnimData;
        bool IsPlayHapticsOnReceive = true;
        HapticTypes ReceivedHaptics = HapticTypes::Selection;
        HapticTypes EarningCompleteHaptics = HapticTypes::MediumImpact;
        // Seconds between two arrival haptics.
        float HapticsCooldown = 0.3f;

        // The Default sender's entry; nullptr when the map has none.
        const ::KestruneSDKSlim::EarnObjectUIAnimData* DefaultEarnObjectUIAnimData() const;

        template <typename V> void Visit(V& i_V)
        {
            i_V.Optional("EarnObjectUIAnimData", EarnObjectUIAnimData);
            i_V.Optional("IsPlayHapticsOnReceive", IsPlayHapticsOnReceive);
            i_V.Optional("ReceivedHaptics", ReceivedHaptics);
            i_V.Optional("EarningCompleteHaptics", EarningCompleteHaptics);
            // The only field of this block handed over with a check; the others go to the visitor
            // as they are.
            i_V.Optional("HapticsCooldown", HapticsCooldown, k_CheckSeconds);
        }
    };

    bool IsUseCollectables = false;
    EarnObjectData EarnObject;
    // Starts with a Coin record so that a lookup succeeds even when no data was loaded. An
    // enumerator added to eCollectableType needs an entry here and a test in CheckCollectableData,
    // which names Coin explicitly.
    std::map<Collectable::eCollectableType, ::KestruneSDKSlim::CollectableData> CollectableData{
        {Collectable::eCollectableType::Coin, {}}};
    ::KestruneSDKSlim::AnimationData AnimationData;

    template <typename V> void Visit(V& i_V)
    {
        i_V.Required("IsUseCollectables", IsUseCollectables);
        i_V.Optional("EarnObject", EarnObject);
        i_V.Optional("CollectableData", CollectableData, CheckCollectableData{});
        i_V.Optional("AnimationData", AnimationData);
    }

    // The record of a currency; the loader guarantees every type has one.
    const ::KestruneSDKSlim::CollectableData& Collectable(Collectable::eCollectableType i_Type) const;

private:
    // Every currency has its record, and each record names the type it sits under.
    struct CheckCollectableData
    {
        // Returns the first problem found, or nullopt when the map is sound. The path in the
        // problem is relative to the map, for example ".Coin.Type".
        std::optional<ValueProblem> operator()(
            const std::map<Collectable::eCollectableType, ::KestruneSDKSlim::CollectableData>& i_Data) const;
    };
};

class HUDVariablesEditor : public HUDVariablesEditorBase
{
};
} // namespace KestruneSDKSlim
