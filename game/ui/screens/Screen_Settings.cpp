/*
 * Binds a row of switches to the sound and storage managers and returns to the welcome screen on
 * close. SetRefs collects the toggles, Start gives each its label, first value and change handler
 * by position, and OnEnable wires the close button. Handlers look their manager up again at each
 * change, so they hold no pointer to it or to the screen.
 */
#include "game/ui/screens/Screen_Settings.h"

#include "engine/core/GameObject.h"
#include "game/framework/sound/SoundManager.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/MenuManagerBase.h"
#include "game/ui/buttons/ExtendedButton.h"
#include "game/ui/buttons/ToggleButton2.h"
#include "game/ui/hud/HUDManager.h"

namespace KestruneSDKSlim
{
Screen_Settings::Screen_Settings() = default;

void Screen_Settings::SetRefs()
{
    MenuScreenBase::SetRefs();
    const Engine::GameObject& self = GetGameObject();
    // Emptied first, so that calling SetRefs again does not leave earlier entries in the list.
    m_Toggles.clear();
    // The order found here decides each toggle's meaning: index 0 becomes music and index 4
    // reduced motion. Reordering the toggles in the scene moves the labels and settings to other
    // switches.
    self.GetComponentsInChildren<ToggleButton2>(m_Toggles, true);
    m_CloseButton = self.FindDescendantComponent<ExtendedButton>(k_CloseButtonName);
}

void Screen_Settings::Start()
{
    MenuScreenBase::Start();
    SoundManager* sound = SoundManager::Instance();
    StorageManager* storage = StorageManager::Instance();
    // Each index is checked on its own, so a scene with three toggles gets music, effects and
    // vibration and simply lacks the last two.
    if (m_Toggles.size() > 0)
        m_Toggles[0]->Set("MUSIC", sound && !sound->IsMusicMuted(),
                          [](bool i_On)
                          {
                              if (SoundManager* s = SoundManager::Instance())
                                  s->SetMusicMute(!i_On);
                          });
    if (m_Toggles.size() > 1)
        m_Toggles[1]->Set("SFX", sound && !sound->IsSFXMuted(),
                          [](bool i_On)
                          {
                              if (SoundManager* s = SoundManager::Instance())
                                  s->SetSFXMute(!i_On);
                          });
    if (m_Toggles.size() > 2)
        m_Toggles[2]->Set("VIBRATION", storage && storage->IsVibrationOn(),
                          [](bool i_On)
                          {
                              if (StorageManager* s = StorageManager::Instance())
                                  s->SetIsVibrationOn(i_On);
                          });
    if (m_Toggles.size() > 3)
        m_Toggles[3]->Set("COLOUR-BLIND", storage && storage->IsColourBlindPalette(),
                          [](bool i_On)
                          {
                              if (StorageManager* s = StorageManager::Instance())
                                  s->SetIsColourBlindPalette(i_On);
                          });
    if (m_Toggles.size() > 4)
        m_Toggles[4]->Set("REDUCED MOTION", storage && storage->IsReducedMotion(),
                          [](bool i_On)
                          {
                              if (StorageManager* s = StorageManager::Instance())
                                  s->SetIsReducedMotion(i_On);
                          });
}

void Screen_Settings::OnEnable()
{
    MenuScreenBase::OnEnable();
    if (m_CloseButton)
        m_CloseButton->Setup([this] { Close(); });
}

// Overriding the close itself, not just the button's action, makes any close that comes through
// here bring back the welcome screen and the HUD. It undoes what SettingsButton::OnClick does.
void Screen_Settings::Close(bool i_Animate)
{
    MenuScreenBase::Close(i_Animate);
    if (MenuManagerBase* menus = MenuManagerBase::Instance())
        menus->OpenMenuScreen("Screen_Welcome", true);
    if (HUDManager* hud = HUDManager::Instance())
        hud->Open(true);
}
} // namespace KestruneSDKSlim
