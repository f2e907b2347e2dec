/*
 * Looks up the scene's two fixed cameras and re-aims a separately supplied virtual camera each
 * time the level-started event fires. The subscription lives from enable to disable, so a disabled
 * manager ignores level starts.
 */
#include "game/gameplay/cameras/CameraManager.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/gameloop/GameManagerBase.h"
#include "game/framework/managers/eExecutionOrder.h"
#include "game/gameplay/cameras/CameraSwitcher.h"
#include "game/gameplay/characters/Player.h"
#include "game/gameplay/level/LevelManager.h"

#include <vector>

namespace KestruneSDKSlim
{
CameraManager::CameraManager()
{
    SetExecutionOrder(eExecutionOrderBase::CameraManager);
}

bool CameraManager::SetRefs()
{
    std::vector<Engine::Camera*> cameras;
    GetSceneManager().FindObjectsOfType<Engine::Camera>(cameras, true);
    // Both results are cleared first, so a repeated set-up cannot keep a camera from an earlier
    // search. Below, the first match for each wins.
    m_MainCamera = nullptr;
    m_UICamera = nullptr;
    for (Engine::Camera* camera : cameras)
    {
        const Engine::GameObject& owner = camera->GetGameObject();
        if (!m_MainCamera && owner.Tag() == k_MainCameraTag)
            m_MainCamera = camera;
        if (!m_UICamera && owner.Name() == k_UICameraName)
            m_UICamera = camera;
    }
    return m_MainCamera && m_UICamera;
}

void CameraManager::OnEnable()
{
    m_LevelStartedToken = GameManagerBase::OnLevelStarted().Subscribe([this] { onLevelStarted(); });
}

void CameraManager::OnDisable()
{
    Singleton::OnDisable();
    // The token from OnEnable identifies this subscription, whose callback captures this.
    GameManagerBase::OnLevelStarted().Unsubscribe(m_LevelStartedToken);
}

void CameraManager::ReplaceTarget(const Engine::Transform& i_From, Engine::Transform* i_To)
{
    ReplaceCameraTarget(m_VirtualCamera, i_From, i_To);
}

void CameraManager::onLevelStarted()
{
    if (!m_VirtualCamera || LevelManager::IsInstanceNull())
        return;
    Player* player = LevelManager::Instance()->Player();
    Engine::Rigidbody* body = player ? player->Body() : nullptr;
    // A missing player or body gives a null target, which clears both follow and look-at, so no
    // target from an earlier level is kept.
    Engine::Transform* target = body ? &body->GetTransform() : nullptr;
    m_VirtualCamera->SetFollow(target);
    m_VirtualCamera->SetLookAt(target);
}
} // namespace KestruneSDKSlim
