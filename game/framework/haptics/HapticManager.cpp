/*
 * Sends a pattern to the haptics device once the registry's switch and the stored vibration
 * setting both agree. The one-argument overload brings the value into range and forwards it, while
 * DummyFunction goes straight to the device.
 */
#include "game/framework/haptics/HapticManager.h"

#include "engine/platform/Haptics.h"
#include "game/framework/managers/ManagersBase.h"
#include "game/framework/storage/StorageManager.h"

namespace KestruneSDKSlim
{
void HapticManager::Haptic(HapticTypes i_Haptic, bool, bool)
{
    if (Managers::IsInstanceNull())
        return;
    Managers* registry = Managers::Instance();
    // The registry's own reference comes first and the singleton is the fallback; with neither,
    // nothing plays.
    StorageManager* storage = registry->Storage ? registry->Storage : StorageManager::Instance();
    if (!registry->IsHapticEnabled || !storage || !storage->IsVibrationOn())
        return;
    // The platform has no legacy-device or fallback distinction; both flags end here.
    Device().Play(static_cast<Engine::eHapticPattern>(static_cast<int>(i_Haptic)));
}

void HapticManager::Haptic(HapticTypes i_Haptic)
{
    // Values 0 to 6 pass unchanged, while 7 or -1 becomes Success.
    if (static_cast<int>(i_Haptic) >= 7 || static_cast<int>(i_Haptic) < 0)
        i_Haptic = HapticTypes::Success;
    Haptic(i_Haptic, false, true);
}

void HapticManager::DummyFunction()
{
    Device().Vibrate();
}

Engine::Haptics& HapticManager::Device() const
{
    return Platform ? *Platform : Engine::Haptics::Default();
}
} // namespace KestruneSDKSlim
