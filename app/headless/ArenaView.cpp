#include "app/headless/ArenaView.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/framework/gameloop/GameManager.h"
#include "game/gameplay/arena/Platform.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"

namespace StillStanding
{
using namespace KestruneSDKSlim;

Player* SteerablePlayer()
{
    if (LevelManager::IsInstanceNull() || GameManager::IsInstanceNull())
        return nullptr;
    if (GameManager::Instance()->GameState != eGameState::Playing)
        return nullptr;
    Player* player = LevelManager::Instance()->Player();
    if (!player || !player->KickBody() || player->IsDead() || player->IsBlockMove)
        return nullptr;
    return player;
}

ArenaGlance GlanceAtArena(const Player& i_Player)
{
    ArenaGlance glance;
    if (LevelManager::IsInstanceNull())
        return glance;
    const LevelManager& level = *LevelManager::Instance();
    glance.IsRed = level.IsRed();
    // A target wears the shared highlight material, which looks like a plain platform until the
    // round's targets start to light up (in whichever palette).
    const Engine::Material* highlight = level.GreenHighlightMaterial();
    if (highlight && level.TargetsLit() > 0.0f)
        for (const Platform* platform : level.CorrectPlatforms())
        {
            const Engine::MeshRenderer* renderer = platform->PlatformRenderer();
            if (renderer && renderer->SharedMaterial() != highlight)
                continue;
            const Engine::Vector3 centre = platform->GetTransform().Position();
            glance.LitTargets.emplace_back(centre.x, centre.z);
        }
    // Where it stands is where the standing test looks; how it moves, its body's run.
    if (const Engine::Rigidbody* feet = i_Player.KickBody())
        glance.Player = Engine::Vector2(feet->Position().x, feet->Position().z);
    if (const Engine::Rigidbody* body = i_Player.Body())
        glance.Velocity = Engine::Vector2(body->Velocity().x, body->Velocity().z);
    glance.IsRunning = i_Player.IsRunning();
    glance.IsDown = i_Player.IsKicked() || !i_Player.IsRecoveredAfterKick();
    return glance;
}
} // namespace StillStanding
