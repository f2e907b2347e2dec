/*
 * Holds six placed cameras that SetCameras supplies, points them at their subjects, and selects
 * the live one by toggling enabled flags. SetTargets reads the camera pointers, so SetCameras has
 * to come first; a slot left null is skipped throughout. BlendFor changes nothing here and only
 * answers how long and with which ease a change of view should run.
 */
#include "game/gameplay/cameras/CameraSwitcher.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/config/GameConfig.h"
#include "game/framework/storage/StorageManager.h"
#include "game/gameplay/characters/Player.h"

#include <array>

namespace KestruneSDKSlim
{
namespace
{
void Aim(Engine::VirtualCamera* i_Camera, Engine::Transform* i_Target)
{
    if (!i_Camera)
        return;
    i_Camera->SetFollow(i_Target);
    i_Camera->SetLookAt(i_Target);
}
} // namespace

void ReplaceCameraTarget(Engine::VirtualCamera* i_Camera, const Engine::Transform& i_From,
                         Engine::Transform* i_To)
{
    if (!i_Camera)
        return;
    // Follow and look-at are compared separately because a camera may use i_From for just one of
    // them; the other target then stays untouched. A null i_To clears whichever one matched.
    if (i_Camera->Follow() == &i_From)
        i_Camera->SetFollow(i_To);
    if (i_Camera->LookAt() == &i_From)
        i_Camera->SetLookAt(i_To);
}

void CameraSwitcher::SetTargets(Player& i_Player, Engine::Transform* i_DollTarget)
{
    Engine::Transform* target = i_Player.Target();
    Engine::Rigidbody* body = i_Player.Body();
    // The body is optional. Without one, the move and stand cameras get a null target instead of
    // keeping the previous level's.
    Engine::Transform* bodyTransform = body ? &body->GetTransform() : nullptr;

    Aim(m_MainMenuCamera, target);
    Aim(m_GameOverCamera, target);
    Aim(m_LevelCompleteCamera, target);
    Aim(m_MoveCamera, bodyTransform);
    Aim(m_StandCamera, bodyTransform);
    Aim(m_TutorialCamera, i_DollTarget);
}

void CameraSwitcher::ReplaceTarget(const Engine::Transform& i_From, Engine::Transform* i_To)
{
    for (Engine::VirtualCamera* camera : {m_MainMenuCamera, m_MoveCamera, m_StandCamera, m_GameOverCamera,
                                          m_LevelCompleteCamera, m_TutorialCamera})
        ReplaceCameraTarget(camera, i_From, i_To);
}

void CameraSwitcher::SwitchCamera(eCameraType i_CameraType)
{
    const std::array<Engine::VirtualCamera*, 6> all{m_MainMenuCamera, m_MoveCamera,
                                                    m_StandCamera,    m_LevelCompleteCamera,
                                                    m_GameOverCamera, m_TutorialCamera};
    // Everything is switched off before the choice is switched on, so two cameras are not left
    // enabled together. If the chosen slot is empty, none stays enabled.
    for (Engine::VirtualCamera* camera : all)
        if (camera)
            camera->SetEnabled(false);
    if (Engine::VirtualCamera* chosen = GetCamera(i_CameraType))
        chosen->SetEnabled(true);
}

Engine::CameraBlend CameraSwitcher::BlendFor(const Engine::CameraBlendRequest& i_Request) const
{
    const CameraVariablesEditor& camera = GameConfig::Required().Camera;
    // This test comes first so that reduced motion also overrides the tutorial hand-off. With a
    // limit of 30 degrees, a turn of 45 cuts at once, while one of exactly 30 still blends.
    if (StorageManager::IsReducedMotionChosen() && i_Request.TurnDegrees > camera.ReducedMotionMaxBlendTurn)
        return {0.0f, Engine::eEase::Linear};
    // The null check matters when no tutorial camera is set: a request without a From camera would
    // otherwise compare equal to the empty slot and get the hand-off blend.
    const bool handOff = i_Request.From && i_Request.From == m_TutorialCamera;
    const CameraVariablesEditor::BlendData& blend =
        handOff ? camera.TutorialHandOffBlend : camera.DefaultBlend;
    return {blend.Duration, blend.Ease};
}

void CameraSwitcher::SetCameras(Engine::VirtualCamera* i_MainMenuCamera, Engine::VirtualCamera* i_MoveCamera,
                                Engine::VirtualCamera* i_StandCamera, Engine::VirtualCamera* i_GameOverCamera,
                                Engine::VirtualCamera* i_LevelCompleteCamera,
                                Engine::VirtualCamera* i_TutorialCamera)
{
    m_MainMenuCamera = i_MainMenuCamera;
    m_MoveCamera = i_MoveCamera;
    m_StandCamera = i_StandCamera;
    m_GameOverCamera = i_GameOverCamera;
    m_LevelCompleteCamera = i_LevelCompleteCamera;
    m_TutorialCamera = i_TutorialCamera;
}

Engine::VirtualCamera* CameraSwitcher::GetCamera(eCameraType i_CameraType) const
{
    switch (i_CameraType)
    {
    case eCameraType::MainMenuCamera:
        return m_MainMenuCamera;
    case eCameraType::MoveCamera:
        return m_MoveCamera;
    case eCameraType::StandCamera:
        return m_StandCamera;
    case eCameraType::GameOver:
        return m_GameOverCamera;
    case eCameraType::LevelComplete:
        return m_LevelCompleteCamera;
    case eCameraType::Tutorial:
        return m_TutorialCamera;
    }
    // Reached only by a value outside the enumerators; SwitchCamera then enables nothing.
    return nullptr;
}
} // namespace KestruneSDKSlim
