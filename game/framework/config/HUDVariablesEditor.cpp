/*
 * Looks up entries in the HUD settings' two maps and checks the currency map. A missing Default
 * animation comes back as nullptr, while a missing currency record trips a check, because the
 * map's own check is meant to have rejected such data already.
 */
#include "game/framework/config/HUDVariablesEditor.h"

#include "engine/core/Assert.h"

namespace KestruneSDKSlim
{
const EarnObjectUIAnimData* HUDVariablesEditorBase::EarnObjectData::DefaultEarnObjectUIAnimData() const
{
    // Inside the class this name means the map member; in the return type above it means the
    // record type.
    const auto found = EarnObjectUIAnimData.find(eCoinSenderType::Default);
    return found == EarnObjectUIAnimData.end() ? nullptr : &found->second;
}

const CollectableData& HUDVariablesEditorBase::Collectable(Collectable::eCollectableType i_Type) const
{
    const auto found = CollectableData.find(i_Type);
    // Must come before the return, since dereferencing end() is undefined.
    KS_CHECK(found != CollectableData.end(), "a collectable type without its record");
    return found->second;
}

std::optional<ValueProblem> HUDVariablesEditorBase::CheckCollectableData::operator()(
    const std::map<Collectable::eCollectableType, ::KestruneSDKSlim::CollectableData>& i_Data) const
{
    // Tested first, so an empty map is reported as a missing Coin rather than passing the loop
    // below unexamined.
    if (i_Data.count(Collectable::eCollectableType::Coin) == 0)
        return ValueProblem{".Coin", "missing record (every collectable type needs one)"};
    for (const auto& [type, data] : i_Data)
        if (data.Type != type)
            return ValueProblem{
                "." + std::string(type == Collectable::eCollectableType::Coin ? "Coin" : "?") + ".Type",
                "expected the type the record sits under"};
    return std::nullopt;
}
} // namespace KestruneSDKSlim
