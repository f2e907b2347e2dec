#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "game/ui/buttons/ButtonTypes.h"

#include <memory>

namespace Engine
{
class Image;
class Text;
class RichText;
struct UiSprite;
} // namespace Engine

namespace KestruneSDKSlim
{
struct UiMaterial;

// Sprites a module swaps in; only the disabled one is used.
struct SpriteState
{
    std::shared_ptr<const Engine::UiSprite> DisabledSprite;
};

// Gives one child graphic of an extended button its own normal / disabled look: a tint multiplied
// into its colours, colours set outright, or a sprite swap.
class ExtendedButtonModuleBehaviour : public Engine::Component
{
public:
    eExtendedButtonModuleType m_Type = eExtendedButtonModuleType::ColorMultiply;
    bool m_CopyColorStatesFromParent = true;
    Engine::ColorBlock m_ColorStates;
    SpriteState m_SpriteState;
    bool m_CopyImageMaterialFromParent = true;
    Engine::Image* m_Image = nullptr;
    Engine::Text* m_Text = nullptr;
    Engine::RichText* m_TextsTMP = nullptr;

    // From the owning button's one-time setup: its material (possibly none) and colour block.
    void SetParentData(const std::shared_ptr<UiMaterial>& i_Material, const Engine::ColorBlock& i_Colors);
    void SetState(eButtonState i_State);

    eButtonState CurrentState() const { return m_CurrState; }
    const std::shared_ptr<UiMaterial>& Material() const { return m_Material; }

protected:
    void Awake() override;

private:
    eButtonState m_CurrState = eButtonState::Normal;
    std::shared_ptr<UiMaterial> m_Material;
    Engine::Color m_ImageOriginalColor = Engine::Color::White();
    std::shared_ptr<const Engine::UiSprite> m_ImageOriginalSprite;
    Engine::Color m_TextOriginalColor = Engine::Color::White();
    Engine::Color m_TextsTMPOriginalColor = Engine::Color::White();
    Engine::Color m_TextsTMPOutlineOriginalColor = Engine::Color::Black();
};
} // namespace KestruneSDKSlim
