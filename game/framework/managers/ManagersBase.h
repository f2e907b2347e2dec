#pragma once

#include "game/framework/managers/Singleton.h"

#include <string>

namespace KestruneSDKSlim
{
class Managers;
class SplashScreenManager;
class AdsManager;
class AnalyticsManager;
class RemoteSettingsManager;
class StorageManager;
class GameManager;
class HapticManager;
class InteractionManager;

// The registry of the framework's service managers. The managers are children of the registry's
// object; a reference the scene leaves empty is filled at wake from those children.
class ManagersBase : public Singleton<Managers>
{
public:
    bool IsHapticEnabled = true;
    class SplashScreenManager* SplashScreen = nullptr;
    class AdsManager* Ads = nullptr;
    class AnalyticsManager* Analytics = nullptr;
    class RemoteSettingsManager* RemoteSettings = nullptr;
    class StorageManager* Storage = nullptr;
    class GameManager* GameManager = nullptr;
    class HapticManager* HapticManager = nullptr;
    class InteractionManager* InteractionManager = nullptr;

    // Developer shortcuts; they go through the keyboard-shortcut tool by its shortcut names.
    void SimulateLevelCompleted();
    void SimulateLevelFailedWithRevive();
    void SimulateLevelFailed();

protected:
    void OnAwakeEvent() override;
    void FillEmptyReferences();
};

class Managers : public ManagersBase
{
};
} // namespace KestruneSDKSlim
