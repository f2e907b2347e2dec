/*
 * Keeps references to the other managers, filling the empty ones from its child objects on awake
 * and then switching game logging off. The Simulate methods do not call the game manager directly
 * but run its debug hooks by name through the shortcuts tool, so they depend on GameManagerBase
 * having registered them.
 */
#include "game/framework/managers/ManagersBase.h"

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/framework/haptics/HapticManager.h"
#include "game/framework/input/InteractionManager.h"
#include "game/framework/managers/SplashScreenManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/framework/tools/ShortcutsManager.h"
#include "game/telemetry/analytics/AnalyticsManager.h"
#include "game/telemetry/remote/RemoteSettingsManager.h"

namespace KestruneSDKSlim
{
namespace
{
// A reference that is already set wins over the search. One that is empty stays null when no
// matching component is found, so users of the registry must allow for that.
template <typename T> void FillFromChildren(Engine::GameObject& i_Root, T*& io_Ref)
{
    if (!io_Ref)
        io_Ref = i_Root.GetComponentInChildren<T>(true);
}
} // namespace

void ManagersBase::OnAwakeEvent()
{
    Singleton<Managers>::OnAwakeEvent();
    FillEmptyReferences();
    // Game diagnostics stay quiet for the whole run unless a developer switches them back on.
    Engine::Debug::SetLogEnabled(false);
}

void ManagersBase::FillEmptyReferences()
{
    Engine::GameObject& root = GetGameObject();
    FillFromChildren(root, SplashScreen);
    FillFromChildren(root, Ads);
    FillFromChildren(root, Analytics);
    FillFromChildren(root, RemoteSettings);
    FillFromChildren(root, Storage);
    FillFromChildren(root, GameManager);
    FillFromChildren(root, HapticManager);
    FillFromChildren(root, InteractionManager);
}

void ManagersBase::SimulateLevelCompleted()
{
    // The text must match the entry in k_DebugHookNames exactly, as it is the only link to the
    // handler.
    if (auto* tool = ShortcutsManager::Instance())
        tool->Invoke("Level Complete");
}

void ManagersBase::SimulateLevelFailedWithRevive()
{
    if (auto* tool = ShortcutsManager::Instance())
        tool->Invoke("Level Failed With Revive");
}

void ManagersBase::SimulateLevelFailed()
{
    if (auto* tool = ShortcutsManager::Instance())
        tool->Invoke("Level Failed");
}
} // namespace KestruneSDKSlim
