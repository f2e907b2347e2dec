/*
 * Applies a normal or disabled look to the image and texts of one module. The owning button first
 * passes its material and colours through SetParentData, then calls SetState on each look change.
 * SetState records the originals while the module is still normal and derives the new look from
 * those records, so repeated calls do not compound.
 */
#include "game/ui/buttons/ExtendedButtonModuleBehaviour.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace KestruneSDKSlim
{
namespace
{
} // namespace

void ExtendedButtonModuleBehaviour::Awake()
{
    // Unset references default to the graphics on the module's own object.
    if (!m_Image)
        m_Image = GetComponent<Engine::Image>();
    // Resolved before m_Text, because the plain text lookup below may find this same component,
    // which must not be held in both fields.
    if (!m_TextsTMP)
        m_TextsTMP = GetComponent<Engine::RichText>();
    if (!m_Text)
        if (Engine::Text* text = GetComponent<Engine::Text>(); text && text != m_TextsTMP)
            m_Text = text;
}

void ExtendedButtonModuleBehaviour::SetParentData(const std::shared_ptr<UiMaterial>& i_Material,
                                                  const Engine::ColorBlock& i_Colors)
{
    // Needs m_Image to be set by now, either authored or found by Awake. A null material from the
    // parent replaces the module's own.
    if (m_Image && m_CopyImageMaterialFromParent)
        m_Material = i_Material;
    if (m_CopyColorStatesFromParent)
        m_ColorStates = i_Colors;
}

void ExtendedButtonModuleBehaviour::SetState(eButtonState i_State)
{
    // Read before m_CurrState changes at the end; on the way back from Disabled the graphics still
    // carry the disabled look and must not be recorded.
    if (m_CurrState == eButtonState::Normal)
    {
        if (m_Image)
        {
            m_ImageOriginalColor = m_Image->Tint;
            m_ImageOriginalSprite = m_Image->Sprite;
        }
        if (m_Text)
            m_TextOriginalColor = m_Text->Tint;
        if (m_TextsTMP)
        {
            m_TextsTMPOriginalColor = m_TextsTMP->Tint;
            m_TextsTMPOutlineOriginalColor = m_TextsTMP->OutlineColor;
        }
    }
    const bool disabled = i_State == eButtonState::Disabled;
    switch (m_Type)
    {
    case eExtendedButtonModuleType::ColorMultiply:
    {
        // White leaves the recorded colours as they were, which is how the normal look is
        // restored.
        const Engine::Color tint = disabled ? m_ColorStates.DisabledColor : Engine::Color::White();
        if (m_Image)
            m_Image->Tint = MultiplyColors(m_ImageOriginalColor, tint);
        if (m_Text)
            m_Text->Tint = MultiplyColors(m_TextOriginalColor, tint);
        if (m_TextsTMP)
        {
            m_TextsTMP->Tint = MultiplyColors(m_TextsTMPOriginalColor, tint);
            m_TextsTMP->OutlineColor = MultiplyColors(m_TextsTMPOutlineOriginalColor, tint);
        }
        break;
    }
    case eExtendedButtonModuleType::ColorSet:
    {
        // Recorded colours play no part here: even the normal look overwrites the authored colour
        // with NormalColor. The outline is left alone.
        const Engine::Color color = disabled ? m_ColorStates.DisabledColor : m_ColorStates.NormalColor;
        if (m_Image)
            m_Image->Tint = color;
        if (m_Text)
            m_Text->Tint = color;
        if (m_TextsTMP)
            m_TextsTMP->Tint = color;
        break;
    }
    case eExtendedButtonModuleType::SpriteSwap:
        if (m_Image)
            m_Image->Sprite = disabled ? m_SpriteState.DisabledSprite : m_ImageOriginalSprite;
        break;
    }
    m_CurrState = i_State;
}
} // namespace KestruneSDKSlim
