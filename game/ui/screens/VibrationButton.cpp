/*
 * Shows the stored vibration setting on an image toggle and inverts it on each click. Storage
 * holds the only copy of the value; the image is set from it on enable and after a click.
 */
#include "game/ui/screens/VibrationButton.h"

#include "engine/core/GameObject.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ImageToggle.h"

namespace KestruneSDKSlim
{
void VibrationButton::Awake()
{
    m_VibrationButton = GetGameObject().GetComponentInChildren<ExtendedButton>(true);
    m_VibrationImageToggle = GetGameObject().GetComponentInChildren<ImageToggle>(true);
}

void VibrationButton::OnEnable()
{
    if (m_VibrationButton)
        m_VibrationButton->Setup([this] { OnClick(); });
    // Read on every enable, so a change made elsewhere while the button was hidden shows up.
    StorageManager* storage = StorageManager::Instance();
    if (storage && m_VibrationImageToggle)
        m_VibrationImageToggle->Set(storage->IsVibrationOn());
}

void VibrationButton::OnClick()
{
    StorageManager* storage = StorageManager::Instance();
    if (!storage)
        return;
    // Taken from storage, not from the image, so the two cannot drift apart over several clicks.
    const bool on = !storage->IsVibrationOn();
    storage->SetIsVibrationOn(on);
    if (m_VibrationImageToggle)
        m_VibrationImageToggle->Set(on);
}
} // namespace KestruneSDKSlim
