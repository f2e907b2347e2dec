#pragma once

#include "game/framework/storage/StorageManagerBase.h"

namespace KestruneSDKSlim
{
// The game's storage: the framework's keys plus whether the tutorial has been shown.
class StorageManager : public StorageManagerBase
{
public:
    static constexpr const char* k_IsTutorialShownKey = "IsTutorialShown";

    bool IsTutorialShown() const;
    void SetIsTutorialShown(bool i_Shown);
};
} // namespace KestruneSDKSlim
