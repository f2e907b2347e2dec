/*
 * Looks a pressed key up in a small fixed table and invokes the shortcut of that name on whichever
 * shortcuts manager exists at that moment.
 */
#include "app/windowed/DeveloperKeys.h"

#include "game/ads/tools/AdsDebugShortcuts.h"
#include "game/framework/tools/ShortcutsManager.h"

namespace StillStanding
{
namespace
{
struct DeveloperKey
{
    char Key;
    const char* Shortcut;
};

constexpr DeveloperKey k_DeveloperKeys[] = {
    {'r', KestruneSDKSlim::AdsDebugShortcuts::k_ShowRewardVideoName},
    {'i', KestruneSDKSlim::AdsDebugShortcuts::k_ShowInterstitialName},
};
} // namespace

bool RunDeveloperKey(char i_Key)
{
    KestruneSDKSlim::ShortcutsManager* shortcuts = KestruneSDKSlim::ShortcutsManager::FindInstance();
    if (!shortcuts)
        return false;
    // Keys compare exactly, so the table's lower-case 'r' does not match 'R'.
    for (const DeveloperKey& key : k_DeveloperKeys)
        if (key.Key == i_Key)
            return shortcuts->Invoke(key.Shortcut);
    return false;
}
} // namespace StillStanding
