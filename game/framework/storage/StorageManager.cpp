/*
 * Stores the tutorial flag and the accessibility choices as bools through the base class, and
 * tells listeners when an accessibility choice really changes.
 */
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

bool StorageManager::IsColourBlindPalette() const
{
    return GetBool(k_IsColourBlindPaletteKey, false);
}

void StorageManager::SetIsColourBlindPalette(bool i_On)
{
    // Setting the value already held raises nothing, so listeners do not re-tint for no change.
    if (IsColourBlindPalette() == i_On)
        return;
    SetBool(k_IsColourBlindPaletteKey, i_On);
    s_OnAccessibilityChanged.Raise();
}

bool StorageManager::IsReducedMotion() const
{
    return GetBool(k_IsReducedMotionKey, false);
}

bool StorageManager::IsReducedMotionChosen()
{
    const StorageManager* storage = FindInstance();
    return storage && storage->IsReducedMotion();
}

void StorageManager::SetIsReducedMotion(bool i_On)
{
    if (IsReducedMotion() == i_On)
        return;
    // Stored before the event, so a listener that asks IsReducedMotion gets the new value.
    SetBool(k_IsReducedMotionKey, i_On);
    s_OnAccessibilityChanged.Raise();
}
} // namespace KestruneSDKSlim
