#pragma once

#include <vector>

namespace Engine
{
struct ObjectTemplate;
class TemplateRegistry;
} // namespace Engine

namespace KestruneSDKSlim
{
class SkinSelector;
}

namespace StillStanding
{
// The material every part of a dead character wears.
inline constexpr const char* k_DeadMaterialName = "Character_Dead";
// Height of a character's rig, in world units.
inline constexpr float k_CharacterHeight = 1.8f;

// One template per skin of the shop catalogue, named after its item (index 0 the default look):
// a humanoid rig with its animator and ragdoll, the body parts' renderers with the skin's own
// materials, the shirt number and the "RedAreaTrigger" anchor.
void RegisterSkinTemplates(Engine::TemplateRegistry& i_Templates);
// The registered skin templates in catalogue order; empty before RegisterSkinTemplates.
std::vector<const Engine::ObjectTemplate*>
CatalogueSkinTemplates(const Engine::TemplateRegistry& i_Templates);
// Makes the selector instantiate the catalogue's skins (from its scene manager's templates).
void UseCatalogueSkins(KestruneSDKSlim::SkinSelector& i_Selector);
} // namespace StillStanding
