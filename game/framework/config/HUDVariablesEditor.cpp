#include "game/framework/config/HUDVariablesEditor.h"

namespace KestruneSDKSlim
{
const EarnObjectUIAnimData* HUDVariablesEditorBase::EarnObjectData::DefaultEarnObjectUIAnimData() const
{
    const auto found = EarnObjectUIAnimData.find(eCoinSenderType::Default);
    return found == EarnObjectUIAnimData.end() ? nullptr : &found->second;
}
} // namespace KestruneSDKSlim
