#include "game/framework/storage/StorageManager.h"

namespace KestruneSDKSlim
{
bool StorageManager::IsTutorialShown() const
{
    return GetBool(k_IsTutorialShownKey, false);
}

void StorageManager::SetIsTutorialShown(bool i_Shown)
{
    SetBool(k_IsTutorialShownKey, i_Shown);
}
} // namespace KestruneSDKSlim
