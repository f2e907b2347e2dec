/*
 * Registers two debug ad requests while the component is enabled and removes them when it is
 * disabled.
 */
#include "game/ads/tools/AdsDebugShortcuts.h"

#include "game/ads/tools/AdsManagerHooks.h"
#include "game/framework/tools/ShortcutsManager.h"

namespace KestruneSDKSlim
{
void AdsDebugShortcuts::OnEnable()
{
    // The registry may wake after us: it is looked up, not waited for.
    ShortcutsManager* shortcuts = ShortcutsManager::FindInstance();
    // Without a registry nothing is registered, and only another OnEnable tries again.
    if (!shortcuts)
        return;
    // The lambdas capture nothing, so they hold no pointer to this component.
    shortcuts->Register(k_ShowRewardVideoName, [] { AdsManagerHooks::ShowRewardVideoDebug(); });
    shortcuts->Register(k_ShowInterstitialName, [] { AdsManagerHooks::ShowInterstitialNow(); });
}

void AdsDebugShortcuts::OnDisable()
{
    if (ShortcutsManager::IsInstanceNull())
        return;
    ShortcutsManager* shortcuts = ShortcutsManager::Instance();
    shortcuts->Unregister(k_ShowRewardVideoName);
    shortcuts->Unregister(k_ShowInterstitialName);
}
} // namespace KestruneSDKSlim
