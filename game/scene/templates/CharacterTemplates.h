#pragma once

namespace Engine
{
class GameObject;
class Scene;
class TemplateRegistry;
} // namespace Engine

namespace KestruneSDKSlim
{
class PoolManagerBase;
}

namespace StillStanding
{
inline constexpr const char* k_PlayerTemplateName = "Player";
inline constexpr const char* k_BotTemplateName = "Bot";
inline constexpr const char* k_FallTriggerName = "FallTrigger";
// Bots made up front, so a level's spawn never grows the pool.
inline constexpr int k_InitialBotQuantity = 60;

// The player and bot templates: the character, its skin selector, kick volumes, effects.
void RegisterCharacterTemplates(Engine::TemplateRegistry& i_Templates);
// Pool kinds Player and Bot, from the registered templates.
void ConfigureCharacterPool(KestruneSDKSlim::PoolManagerBase& i_Pool);
// The water volume under the grid: a wide, flat trigger that catches whoever falls off.
Engine::GameObject& AssembleFallTrigger(Engine::Scene& i_Scene);
} // namespace StillStanding
