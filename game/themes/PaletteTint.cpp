/*
 * Recolours a graphic to follow the player's palette choice. Awake must come first, since it
 * records the authored tint; apply starts from that tint and not from the current one, so repeated
 * calls do not darken the colour further.
 */
#include "game/themes/PaletteTint.h"

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/framework/storage/StorageManager.h"
#include "game/ui/buttons/ExtendedButton.h"

#include <algorithm>

namespace KestruneSDKSlim
{
void PaletteTint::Awake()
{
    m_Graphic = GetComponent<Engine::Graphic>();
    KS_ASSERT(m_Graphic, "a palette tint sits on a graphic");
    if (!m_Graphic)
        return;
    m_Authored = m_Graphic->Tint;
    // Climbs from this object through its parents to the first button that lists this image; a
    // nearer button that does not list it is passed over.
    if (auto* image = dynamic_cast<Engine::Image*>(m_Graphic))
        for (Engine::GameObject* object = &GetGameObject(); object && !m_Button; object = object->Parent())
            if (ExtendedButton* button = object->GetComponent<ExtendedButton>();
                button &&
                std::find(button->m_Images.begin(), button->m_Images.end(), image) != button->m_Images.end())
                m_Button = button;
}

void PaletteTint::OnEnable()
{
    m_AccessibilityToken = StorageManager::OnAccessibilityChanged().Subscribe([this] { apply(); });
    // The choice may have changed while the object was disabled and not subscribed.
    apply();
}

void PaletteTint::OnDisable()
{
    StorageManager::OnAccessibilityChanged().Unsubscribe(m_AccessibilityToken);
}

void PaletteTint::apply()
{
    if (!m_Graphic)
        return;
    Engine::Color color = m_Authored;
    if (SignalPalette::IsColourBlind())
    {
        const Engine::Color palette = SignalPalette::UiColor(Role, m_Authored);
        // Shade scales the colour channels only: with Shade 0.5, a palette green of 0.8 becomes
        // 0.4.
        color = {palette.r * Shade, palette.g * Shade, palette.b * Shade, m_Authored.a};
    }
    if (m_Button)
        m_Button->SetImageColor(static_cast<Engine::Image&>(*m_Graphic), color);
    else
        m_Graphic->Tint = {color.r, color.g, color.b, m_Graphic->Tint.a};
}
} // namespace KestruneSDKSlim
