#pragma once

#include "engine/camera/CameraBrain.h"
#include "game/framework/managers/Singleton.h"

namespace Engine
{
class Transform;
class VirtualCamera;
} // namespace Engine

namespace KestruneSDKSlim
{
class Player;

// Turns i_Camera from i_From to i_To for its follow and look-at targets, each only if it was i_From.
void ReplaceCameraTarget(Engine::VirtualCamera* i_Camera, const Engine::Transform& i_From,
                         Engine::Transform* i_To);

// Aims the arena's six placed virtual cameras at the player and the doll and keeps exactly one of
// them enabled, by game phase; the camera brain blends from the view that was live before.
class CameraSwitcher : public Singleton<CameraSwitcher>
{
public:
    enum class eCameraType
    {
        MainMenuCamera = 0,
        MoveCamera = 1,
        StandCamera = 2,
        GameOver = 3,
        LevelComplete = 4,
        Tutorial = 5,
    };

    // At every level load: the menu, game-over and level-complete cameras frame the player's
    // camera target, the move and stand cameras its body, the tutorial camera the doll.
    void SetTargets(Player& i_Player, Engine::Transform* i_DollTarget);
    // Every camera that follows or looks at i_From turns to i_To (a body replaced mid-level).
    void ReplaceTarget(const Engine::Transform& i_From, Engine::Transform* i_To);
    // Disables all six, then enables the one of i_CameraType (so the active one stays active).
    void SwitchCamera(eCameraType i_CameraType);
    // How the camera brain blends into a newly enabled camera: the camera block's blends, and a
    // cut for a wide turn when the player asked for reduced motion. Which camera is live stays
    // the switch's business; this only shapes the way there.
    Engine::CameraBlend BlendFor(const Engine::CameraBlendRequest& i_Request) const;

    // Scene set-up: the placed cameras.
    void SetCameras(Engine::VirtualCamera* i_MainMenuCamera, Engine::VirtualCamera* i_MoveCamera,
                    Engine::VirtualCamera* i_StandCamera, Engine::VirtualCamera* i_GameOverCamera,
                    Engine::VirtualCamera* i_LevelCompleteCamera, Engine::VirtualCamera* i_TutorialCamera);
    Engine::VirtualCamera* GetCamera(eCameraType i_CameraType) const;

private:
    Engine::VirtualCamera* m_MainMenuCamera = nullptr;
    Engine::VirtualCamera* m_MoveCamera = nullptr;
    Engine::VirtualCamera* m_StandCamera = nullptr;
    Engine::VirtualCamera* m_GameOverCamera = nullptr;
    Engine::VirtualCamera* m_LevelCompleteCamera = nullptr;
    Engine::VirtualCamera* m_TutorialCamera = nullptr;
};
} // namespace KestruneSDKSlim
